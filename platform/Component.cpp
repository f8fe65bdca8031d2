/*
 * Maintains the ownership tree, each owner's index of names and the two-way links by which
 * components learn of each other's end. The index keys are views into the components' FName, so a
 * name changes only between ForgetName and IndexName. Destruction takes two passes: BeginDestroy
 * marks the whole subtree and tells the linked components while everything still exists, then the
 * destructor deletes the owned components from the back.
 */
#include "platform/Component.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace Platform {

namespace {

bool IsIdentifier(const std::string& name)
{
    // Empty counts as valid, so that SetName can take a name away; IndexName then leaves the
    // component out.
    if (name.empty())
        return true;
    // The cast keeps bytes above 127 from reaching isalpha as negative values, for which its
    // behaviour is undefined.
    auto alpha = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
    if (!alpha(name[0]))
        return false;
    return std::all_of(name.begin(), name.end(), [&](char c) {
        return alpha(c) || std::isdigit(static_cast<unsigned char>(c));
    });
}

// The n of a name base_n as FreeName makes them, or 0 for any other name.
std::pair<std::string_view, int> SplitSuffix(std::string_view name)
{
    const size_t mark = name.rfind('_');
    // At most nine digits may follow the mark, so n cannot exceed 999999999 and fits an int.
    // "Form_12" gives "Form" and 12; "Form_" and "Form_1a" come back whole with 0.
    if (mark == std::string_view::npos || mark + 1 == name.size() || name.size() - mark > 10)
        return {name, 0};
    int n = 0;
    for (char c : name.substr(mark + 1)) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return {name, 0};
        n = n * 10 + (c - '0');
    }
    return {name.substr(0, mark), n};
}

}  // namespace

TComponent::TComponent(TComponent* AOwner)
{
    if (AOwner)
        AOwner->Insert(this);
}

TComponent::~TComponent()
{
    BeginDestroy();
    // The destructor of the owned component calls Remove on this one, which shortens the list;
    // that is what ends the loop.
    while (!FComponents.empty())
        delete FComponents.back();
    if (FOwner)
        FOwner->Remove(this);
}

const TClassInfo& TComponent::StaticClass()
{
    static const TClassInfo info{
        "TComponent",
        nullptr,
        {},
        {IntegerProperty<TComponent>("Tag", &TComponent::Tag, &TComponent::SetTag)}};
    return info;
}

void TComponent::SetName(const std::string& value)
{
    if (value == FName)
        return;
    if (!IsIdentifier(value))
        throw Rtl::Exception("'" + value + "' is not a valid component name");
    if (FOwner && !value.empty()) {
        TComponent* other = FOwner->FindComponent(value);
        if (other && other != this)
            throw Rtl::Exception("A component named " + value + " already exists");
    }
    // The index key views FName, so the entry has to go before the string is changed.
    if (FOwner)
        FOwner->ForgetName(this);
    FName = value;
    if (FOwner)
        FOwner->IndexName(this);
}

void TComponent::SetUniqueName(const std::string& base)
{
    if (!FOwner || !IsIdentifier(base))
        return SetName(base);
    // Giving up the own name first makes the first free name the one to
    // take, also when it is the own one.
    FOwner->ForgetName(this);
    FName.clear();
    FName = FOwner->FreeName(base);
    FOwner->IndexName(this);
}

std::string TComponent::FreeName(const std::string& base)
{
    if (!FindComponent(base))
        return base;
    // The base is taken, so the index exists.
    int& next = FIndex->NextSuffix.try_emplace(base, 1).first->second;
    // next refers to the stored counter, so a later call resumes where this one stopped. With
    // base, base_1 and base_2 taken, it goes from 1 to 3 and base_3 is returned.
    for (;; ++next) {
        std::string name = base + "_" + std::to_string(next);
        if (!FindComponent(name))
            return name;
    }
}

void TComponent::IndexName(TComponent* component)
{
    if (component->FName.empty())
        return;
    if (!FIndex)
        FIndex = std::make_unique<TNameIndex>();
    FIndex->Names.emplace(component->FName, component);
}

void TComponent::ForgetName(TComponent* component)
{
    if (component->FName.empty() || !FIndex)
        return;
    auto& names = FIndex->Names;
    const auto known = names.find(component->FName);
    // Only the component's own entry is erased, not one that another component holds under the
    // same name.
    if (known != names.end() && known->second == component)
        names.erase(known);
    auto& suffixes = FIndex->NextSuffix;
    if (suffixes.empty())
        return;
    const auto [base, n] = SplitSuffix(component->FName);
    const auto next = suffixes.find(base);
    // With the counter at 5, giving up base_2 lowers it to 2, so FreeName tries that number again.
    if (n > 0 && next != suffixes.end() && n < next->second)
        next->second = n;
}

TComponent* TComponent::FindComponent(const std::string& name) const
{
    if (name.empty() || !FIndex)
        return nullptr;
    const auto found = FIndex->Names.find(name);
    return found == FIndex->Names.end() ? nullptr : found->second;
}

const TMethodTable& TComponent::MethodTable() const
{
    static const TMethodTable none;
    return none;
}

const TFieldTable& TComponent::FieldTable() const
{
    static const TFieldTable none;
    return none;
}

const std::string* TComponent::BoundMethod(const std::string& event) const
{
    for (const auto& [name, method] : FBoundMethods) {
        if (name == event)
            return &method;
    }
    return nullptr;
}

void TComponent::SetBoundMethod(const std::string& event, const std::string& method)
{
    for (auto& [name, bound] : FBoundMethods) {
        if (name == event) {
            bound = method;
            return;
        }
    }
    FBoundMethods.emplace_back(event, method);
}

void TComponent::FreeNotification(TComponent* AComponent)
{
    if (!AComponent || AComponent == this)
        return;
    // Linking the same pair again adds nothing, so Notification runs once for each link.
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent) == FFreeNotifies.end())
        FFreeNotifies.push_back(AComponent);
    auto& back = AComponent->FFreeNotifies;
    if (std::find(back.begin(), back.end(), this) == back.end())
        back.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent)
{
    if (!AComponent)
        return;
    Unlink(AComponent);
    AComponent->Unlink(this);
}

void TComponent::Unlink(TComponent* component)
{
    FFreeNotifies.erase(std::remove(FFreeNotifies.begin(), FFreeNotifies.end(), component),
                        FFreeNotifies.end());
}

void TComponent::Notification(TComponent*, TOperation) {}

void TComponent::BeginDestroy()
{
    // Destructors at several levels call this, and an owner's pass reaches its components before
    // their own destructors do; the flag turns the later calls into no-ops.
    if (Destroying())
        return;
    FState |= csDestroying;
    // Each is unlinked before it is told, so a handler that links or
    // unlinks again finds a consistent list.
    while (!FFreeNotifies.empty()) {
        TComponent* other = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        other->Unlink(this);
        other->Notification(this, TOperation::opRemove);
    }
    for (TComponent* c : FComponents)
        c->BeginDestroy();
}

void TComponent::Insert(TComponent* component)
{
    FComponents.push_back(component);
    component->FOwner = this;
    IndexName(component);
}

void TComponent::Remove(TComponent* component)
{
    ForgetName(component);
    // Owned components are freed last first: look from the back.
    const auto it = std::find(FComponents.rbegin(), FComponents.rend(), component);
    // base() of a reverse iterator points one past the element it stands for, so it is advanced
    // first to reach the element itself.
    if (it != FComponents.rend())
        FComponents.erase(std::next(it).base());
    component->FOwner = nullptr;
}

void TComponent::SetLoading(bool value)
{
    if (value) {
        FState |= csLoading;
    } else {
        FState = static_cast<uint8_t>(FState & ~csLoading);
    }
}

}  // namespace Platform
