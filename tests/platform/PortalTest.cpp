// Colour picking through the desktop portal, against a stand-in portal in a
// second process on a private session bus (run under dbus-run-session): the
// questions asked, the answers read, and the answers that are malformed.

#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QEventLoop>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>

#include "platform/PortalColorPicker.h"

namespace {

using Platform::TColor;
using Platform::Detail::PortalColorRequest;
using Platform::Detail::PortalUnavailable;

const QString Service = "org.freedesktop.portal.Desktop";
const QString Path = "/org/freedesktop/portal/desktop";
// These two variables carry the settings from the test to the second process. The version variable
// is also the switch that makes that process serve at all.
constexpr const char* VersionVariable = "VANTIX_FAKE_PORTAL_VERSION";
constexpr const char* AnswerVariable = "VANTIX_FAKE_PORTAL_ANSWER";

// The stand-in portal: the Screenshot interface's version, and PickColor
// answered as the answer variable says:
//   "color R G B"  code 0 and a colour of three reals
//   "cancel"       code 1
//   "empty"        code 0 and no colour
//   "pair"         code 0 and a colour of two reals
//   "text"         code 0 and a colour given as text
//   "error"        an error instead of the request's path
//   "never"        no answer; a Close of the request is printed
class FakePortal : public QDBusVirtualObject {
public:
    FakePortal(uint version, QString answer) : FVersion(version), FAnswer(std::move(answer)) {}

    // No description of the interface is offered; calls still arrive in handleMessage.
    QString introspect(const QString&) const override { return {}; }

    // Returning true means a reply was sent here; false leaves the call to Qt as one not handled.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override
    {
        // A read of any property is answered with the version, wrapped in a variant as the
        // standard Properties interface requires.
        if (message.member() == "Get") {
            bus.send(message.createReply(QVariant::fromValue(QDBusVariant(FVersion))));
            return true;
        }
        if (message.member() == "Close") {
            // std::endl flushes the line. Output goes to a pipe and the process is later killed,
            // so a line left in the buffer would never reach the test.
            std::cout << "closed " << message.path().toStdString() << std::endl;
            bus.send(message.createReply());
            return true;
        }
        if (message.member() != "PickColor" || message.arguments().size() != 2)
            return false;
        if (FAnswer == "error") {
            bus.send(message.createErrorReply(QDBusError::AccessDenied, "no"));
            return true;
        }
        const auto options = qdbus_cast<QVariantMap>(message.arguments().at(1));
        // The path is built from the caller's bus name and token, so both sides can work it out. A
        // caller ":1.42" with token "t" gets "/request/1_42/t" below Path: the colon is dropped
        // and the dot becomes an underscore.
        const QString request = Path + "/request/" + message.service().mid(1).replace('.', '_') +
                                "/" + options.value("handle_token").toString();
        // The path is sent before the Response signal. Messages from one connection keep their
        // order, so the caller has its reply before the answer arrives.
        bus.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        if (FAnswer != "never")
            bus.send(Response(request));
        return true;
    }

private:
    QDBusMessage Response(const QString& request) const
    {
        QDBusMessage signal =
            QDBusMessage::createSignal(request, "org.freedesktop.portal.Request", "Response");
        // The split gives at least one word even for an empty answer, so words[0] exists. "color
        // -0.5 1.5 nan" gives four words, the last three being the channels.
        const QStringList words = FAnswer.split(' ');
        QVariantMap results;
        if (words[0] == "color" && words.size() == 4) {
            QDBusArgument color;
            color.beginStructure();
            color << words[1].toDouble() << words[2].toDouble() << words[3].toDouble();
            color.endStructure();
            results["color"] = QVariant::fromValue(color);
        } else if (words[0] == "pair") {
            QDBusArgument color;
            color.beginStructure();
            color << 0.5 << 0.5;
            color.endStructure();
            results["color"] = QVariant::fromValue(color);
        } else if (words[0] == "text") {
            results["color"] = QString("#ff0000");
        }
        // Only "cancel" gives code 1. An answer that matches no branch above, such as "empty",
        // goes out as a success with an empty map.
        signal << uint(words[0] == "cancel" ? 1 : 0) << results;
        return signal;
    }

    uint FVersion;
    QString FAnswer;
};

// Run by the tests below as a second process: serves until it is ended.
TEST(FakePortal, Serves)
{
    // An ordinary run of the test program reaches this test too. Without the skip it would enter
    // the event loop below and never finish.
    if (!std::getenv(VersionVariable))
        GTEST_SKIP() << "runs only as the stand-in portal of the portal tests";
    QDBusConnection bus = QDBusConnection::sessionBus();
    FakePortal portal(QString(std::getenv(VersionVariable)).toUInt(),
                      QString(std::getenv(AnswerVariable)));
    // SubPath brings calls on the paths below Path to the same object, which is how a Close on a
    // request's path gets here. The object is registered before the name, because the waiting test
    // starts calling as soon as the name appears.
    ASSERT_TRUE(bus.registerVirtualObject(Path, &portal, QDBusConnection::SubPath));
    ASSERT_TRUE(bus.registerService(Service));
    QEventLoop().exec();
}

// The stand-in portal, running while the object lives.
class TPortalProcess {
public:
    // Starts this same test program again, filtered to the serving test. The system environment is
    // copied first so that the child finds the same session bus. The constructor then waits up to
    // ten seconds for the name; Ready tells whether it came.
    TPortalProcess(uint version, const std::string& answer)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(VersionVariable, QString::number(version));
        environment.insert(AnswerVariable, QString::fromStdString(answer));
        FProcess.setProcessEnvironment(environment);
        FProcess.start(QCoreApplication::applicationFilePath(),
                       {"--gtest_filter=FakePortal.Serves"});
        QDBusConnectionInterface* names = QDBusConnection::sessionBus().interface();
        FReady =
            QTest::qWaitFor([&] { return names && names->isServiceRegistered(Service); }, 10000);
    }
    ~TPortalProcess()
    {
        // The child's event loop has no end of its own, so it is killed.
        FProcess.kill();
        FProcess.waitForFinished();
        // Until the bus has seen it go, the name would still answer.
        QDBusConnectionInterface* names = QDBusConnection::sessionBus().interface();
        if (!QTest::qWaitFor([&] { return !names->isServiceRegistered(Service); }, 5000))
            ADD_FAILURE() << "the stand-in portal is still on the bus";
    }
    TPortalProcess(const TPortalProcess&) = delete;
    TPortalProcess& operator=(const TPortalProcess&) = delete;

    bool Ready() const { return FReady; }
    // What it printed so far.
    std::string Output()
    {
        // Waits at most 200 ms for new output and adds it to what was read before, so that
        // repeated calls return the whole text and can be used for polling.
        FProcess.waitForReadyRead(200);
        FOutput += FProcess.readAllStandardOutput().toStdString();
        return FOutput;
    }

private:
    QProcess FProcess;
    bool FReady = false;
    std::string FOutput;
};

// Runs one request to its end.
struct TOutcome {
    // Done tells an answer without a colour from no answer at all; in both cases Color is empty.
    bool Done = false;
    std::optional<TColor> Color;
};

// The callback writes into the local outcome, which is declared before the request and so outlives
// it. qWaitFor keeps the event loop running, without which the portal's signal would not be
// delivered. The request counts as open from Start until its answer.
TOutcome Pick()
{
    TOutcome outcome;
    PortalColorRequest request(
        [&](std::optional<TColor> color) {
            outcome.Done = true;
            outcome.Color = color;
        },
        nullptr);
    request.Start();
    EXPECT_TRUE(request.Open());
    EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.Done; }, 5000));
    EXPECT_FALSE(request.Open());
    return outcome;
}

// Relies on no portal being on the bus, which is why the destructor of TPortalProcess waits for
// the name to go.
TEST(Portal, WithoutAPortalOnTheBusPickingIsNotPossibleAndTheReasonSaysSo)
{
    EXPECT_NE(PortalUnavailable().find("not running"), std::string::npos) << PortalUnavailable();
}

TEST(Portal, APortalBeforeColourPickingIsNotEnough)
{
    // Version 1 is refused from the version alone; the "cancel" answer is never asked for. The
    // answer tests below use version 2.
    TPortalProcess portal(1, "cancel");
    ASSERT_TRUE(portal.Ready());
    EXPECT_NE(PortalUnavailable().find("cannot pick colours"), std::string::npos)
        << PortalUnavailable();
}

struct TAnswerCase {
    const char* Name;
    std::string Answer;
    std::optional<TColor> Color;
    // Lets GoogleTest print the case's name in its messages in place of the raw bytes of the
    // struct.
    friend void PrintTo(const TAnswerCase& c, std::ostream* os) { *os << c.Name; }
};

class PortalAnswerTest : public testing::TestWithParam<TAnswerCase> {};

TEST_P(PortalAnswerTest, TheAnswerGivesTheColourOrNone)
{
    TPortalProcess portal(2, GetParam().Answer);
    ASSERT_TRUE(portal.Ready());
    EXPECT_EQ(PortalUnavailable(), "");
    const TOutcome outcome = Pick();
    // Most cases expect no colour, which is also what a timed-out request leaves behind. Without
    // this check a missing answer would pass as a correct one.
    ASSERT_TRUE(outcome.Done);
    EXPECT_EQ(outcome.Color, GetParam().Color);
}

// Red is in the lowest byte of a TColor: 30, 122 and 60 are 1E, 7A and 3C in hexadecimal and give
// 0x3C7A1E. In the second case -0.5 is held at 0, 1.5 at 255, and nan counts as 0, leaving pure
// green.
INSTANTIATE_TEST_SUITE_P(
    Answers, PortalAnswerTest,
    testing::Values(
        // 30, 122 and 60 of 255.
        TAnswerCase{"colour", "color 0.11764705882 0.47843137254 0.23529411764", 0x3C7A1E},
        TAnswerCase{"channels_held_at_their_bounds", "color -0.5 1.5 nan", 0x00FF00},
        TAnswerCase{"cancelled", "cancel", std::nullopt},
        TAnswerCase{"no_colour", "empty", std::nullopt},
        TAnswerCase{"two_channels", "pair", std::nullopt},
        TAnswerCase{"colour_as_text", "text", std::nullopt},
        TAnswerCase{"refused", "error", std::nullopt}),
    [](const testing::TestParamInfo<TAnswerCase>& p) { return std::string(p.param.Name); });

TEST(Portal, ARequestFreedWhileOpenIsClosedWithoutAnAnswer)
{
    TPortalProcess portal(2, "never");
    ASSERT_TRUE(portal.Ready());
    bool done = false;
    {
        // The inner block frees the request while the portal, declared outside it, is still
        // running to receive the Close.
        PortalColorRequest request([&](std::optional<TColor>) { done = true; }, nullptr);
        request.Start();
        // The question has reached the portal.
        QTest::qWait(200);
        EXPECT_TRUE(request.Open());
    }
    // Only the start of the path is searched for, since the rest depends on the bus name and the
    // token. Each round reads more of the portal's output.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return portal.Output().find("closed " + Path.toStdString() + "/request/") !=
                   std::string::npos;
        },
        5000))
        << portal.Output();
    // Freeing an open request must not run its callback, whose captures may already be gone by
    // then in real use.
    EXPECT_FALSE(done);
}

}  // namespace
