#include "platform/Reader.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Control.h"
#include "platform/Resources.h"
#include "platform/WinControl.h"
#include "rtl/Text.h"

namespace Platform {

namespace {

struct TPendingFixup {
    std::string Name;
    std::function<bool(TComponent*)> Assign;
    int Line;
    std::string Property;
};

// The root's handler of that name, bound to the root.
std::any RootMethod(TComponent& root, const std::string& name)
{
    if (const TMethodEntry* entry = root.MethodTable().Find(name))
        return entry->Bind(root);
    throw Rtl::Exception("'" + name + "' is not a handler of " + root.ClassName());
}

// The objects of a tree, the root and every descendant.
size_t CountObjects(const TObjectNode& node)
{
    size_t count = 1;
    for (const TObjectNode& child : node.Children)
        count += CountObjects(child);
    return count;
}

// The registered class of each object and the table entries of its
// properties, looked up once for the class that reads them: every form of
// a class reads the same tree. Class tables do not change once made, and a
// class registered again is replaced where it is. Objects are known by
// their place in the order the reader visits them: each before its
// children, siblings in turn.
class TResolvedTree {
public:
    using TEntries = std::vector<const TProperty*>;

    explicit TResolvedTree(const TObjectNode& root) : FNodes(CountObjects(root)) {}

    // The registered class of node's class name, or null; index is node's
    // place. A name not registered yet is looked up again next time.
    const TClassInfo* Registered(size_t index, const TObjectNode& node)
    {
        const std::lock_guard guard(FLock);
        TNode& known = FNodes.at(index);
        if (!known.Registered)
            known.Registered = FindClass(node.ClassName);
        return known.Registered;
    }

    // The entry of each of node's properties in info's table, or null;
    // index is node's place.
    std::shared_ptr<const TEntries> Properties(size_t index, const TObjectNode& node,
                                               const TClassInfo& info)
    {
        const std::lock_guard guard(FLock);
        TNode& known = FNodes.at(index);
        if (known.Class != &info) {
            auto entries = std::make_shared<TEntries>();
            entries->reserve(node.Properties.size());
            for (const TPropertyNode& p : node.Properties)
                entries->push_back(info.FindProperty(p.Name));
            known.Class = &info;
            known.Entries = std::move(entries);
        }
        return known.Entries;
    }

private:
    struct TNode {
        const TClassInfo* Registered = nullptr;
        const TClassInfo* Class = nullptr;
        std::shared_ptr<const TEntries> Entries;
    };
    std::mutex FLock;
    std::vector<TNode> FNodes;
};

// A parsed description and the entries its properties resolved to.
struct TParsedText {
    explicit TParsedText(TObjectNode tree) : Tree(std::move(tree)), Resolved(Tree) {}
    TObjectNode Tree;
    mutable TResolvedTree Resolved;
};

class TReadState : public TReadContext {
public:
    TReadState(TComponent& root, TResolvedTree* resolved)
        : Root(root), Bound(root.FieldTable().size(), false), Resolved(resolved)
    {
    }

    std::any Method(const std::string& name) override { return RootMethod(Root, name); }

    void Fixup(const std::string& name, std::function<bool(TComponent*)> assign) override
    {
        Fixups.push_back({name, std::move(assign), Line, Property});
    }

    TComponent& Root;
    std::vector<TComponent*> Created;
    // The line of each created component's object.
    std::vector<int> CreatedLines;
    std::vector<TPendingFixup> Fixups;
    std::vector<bool> Bound;
    // Where the tree's property entries are kept, or null: looked up anew.
    TResolvedTree* Resolved;
    // The place of the next object whose properties are applied.
    size_t NextObject = 0;
    int Line = 0;
    std::string Property;
};

[[noreturn]] void Fail(int line, const std::string& message)
{
    throw EDescriptionError(line, message);
}

void SetName(TComponent& component, const TObjectNode& node)
{
    try {
        component.SetName(node.Name);
    } catch (const Rtl::Exception& e) {
        Fail(node.Line, e.Message());
    }
}

// Two forms of one class may exist at a time: the second is named
// Name_1, the third Name_2, and so on.
void SetRootName(TComponent& root, const TObjectNode& node)
{
    try {
        root.SetUniqueName(node.Name);
    } catch (const Rtl::Exception& e) {
        Fail(node.Line, e.Message());
    }
}

void ApplyProperties(TComponent& component, const TObjectNode& node, TReadState& state)
{
    const TClassInfo& info = component.ClassType();
    std::shared_ptr<const TResolvedTree::TEntries> resolved;
    const size_t index = state.NextObject++;
    if (state.Resolved)
        resolved = state.Resolved->Properties(index, node, info);
    for (size_t i = 0; i < node.Properties.size(); ++i) {
        const TPropertyNode& p = node.Properties[i];
        const TProperty* property = resolved ? (*resolved)[i] : info.FindProperty(p.Name);
        if (!property || !property->Read) {
            Fail(p.Line, component.ClassName() + " has no property '" + p.Name + "'");
        }
        state.Line = p.Line;
        state.Property = p.Name;
        try {
            property->Read(component, p.Value, state);
        } catch (const EDescriptionError&) {
            throw;
        } catch (const Rtl::Exception& e) {
            Fail(p.Line, "property '" + p.Name + "' of '" + node.Name + "': " + e.Message());
        }
    }
}

void BindField(const TObjectNode& node, TComponent& component, TReadState& state)
{
    const TFieldTable& fields = state.Root.FieldTable();
    for (const size_t i : fields.Find(node.Name)) {
        if (!fields[i].Bind(state.Root, &component)) {
            Fail(node.Line,
                 "'" + node.Name + "' is a " + node.ClassName + ", which does not fit its field");
        }
        state.Bound[i] = true;
    }
}

// The registered class of the next object's class name, or null.
const TClassInfo* NextClass(const TObjectNode& node, TReadState& state)
{
    if (state.Resolved)
        return state.Resolved->Registered(state.NextObject, node);
    return FindClass(node.ClassName);
}

// info: the registered class of node's class name, or null.
void ReadChild(const TObjectNode& node, const TClassInfo* info, TWinControl* parent,
               TReadState& state)
{
    if (!info)
        Fail(node.Line, "unknown class '" + node.ClassName + "'");
    if (!info->Create)
        Fail(node.Line, "class " + node.ClassName + " cannot be created here");
    TComponent* component = nullptr;
    {
        const TCreationParent creation(parent);
        component = info->Create(&state.Root);
    }
    state.Created.push_back(component);
    state.CreatedLines.push_back(node.Line);
    component->SetLoading(true);
    SetName(*component, node);
    auto* control = dynamic_cast<TControl*>(component);
    if (control) {
        if (!parent)
            Fail(node.Line, "'" + node.Name + "' needs a parent control");
        control->SetParent(parent);
    }
    BindField(node, *component, state);
    ApplyProperties(*component, node, state);
    TWinControl* container = control ? control->AsWinControl() : nullptr;
    if (container && !container->AcceptsControls())
        container = nullptr;
    for (const TObjectNode& child : node.Children) {
        const TClassInfo* childInfo = NextClass(child, state);
        if (!container && childInfo && childInfo->InheritsFrom(TControl::StaticClass())) {
            Fail(child.Line, "'" + node.Name + "' cannot hold the control '" + child.Name + "'");
        }
        ReadChild(child, childInfo, container ? container : parent, state);
    }
}

void ResolveFixups(TReadState& state)
{
    for (const TPendingFixup& fixup : state.Fixups) {
        TComponent* target = state.Root.FindComponent(fixup.Name);
        if (!target) {
            Fail(fixup.Line, "property '" + fixup.Property + "': '" + fixup.Name +
                                 "' is not a component of '" + state.Root.Name() + "'");
        }
        if (!fixup.Assign(target)) {
            Fail(fixup.Line,
                 "property '" + fixup.Property + "': '" + fixup.Name + "' is of the wrong class");
        }
    }
}

void CheckFields(const TObjectNode& root, const TReadState& state)
{
    const TFieldTable& fields = state.Root.FieldTable();
    for (size_t i = 0; i < fields.size(); ++i) {
        if (!state.Bound[i])
            Fail(root.Line, "field '" + fields[i].Name + "' is not in the description");
    }
}

// Runs Loaded; an error of the component's own checks names its line.
void RunLoaded(TComponent& component, int line)
{
    try {
        component.Loaded();
    } catch (const EDescriptionError&) {
        throw;
    } catch (const Rtl::Exception& e) {
        Fail(line, e.Message());
    }
}

// What a failed read puts back: the root's name and the value, as written,
// of each of its properties that the description sets.
struct TRootSnapshot {
    std::string Name;
    std::vector<std::pair<const TProperty*, TValue>> Values;
};

TRootSnapshot Snapshot(const TComponent& root, const TObjectNode& node)
{
    TRootSnapshot snapshot{root.Name(), {}};
    for (const TPropertyNode& p : node.Properties) {
        const TProperty* property = root.ClassType().FindProperty(p.Name);
        if (!property || !property->Write || !property->Read)
            continue;
        try {
            if (std::optional<TValue> value = property->Write(root))
                snapshot.Values.emplace_back(property, std::move(*value));
        } catch (const Rtl::Exception&) {
            // A value the root cannot write is not put back either.
        }
    }
    return snapshot;
}

// Reads values written from the root itself: handlers are the root's,
// components are found among the root's at once.
class TRestoreContext : public TReadContext {
public:
    explicit TRestoreContext(TComponent& root) : Root(root) {}
    std::any Method(const std::string& name) override { return RootMethod(Root, name); }
    void Fixup(const std::string& name, std::function<bool(TComponent*)> assign) override
    {
        if (TComponent* target = Root.FindComponent(name))
            assign(target);
    }
    TComponent& Root;
};

// Puts the snapshot back, last property first; every value was written from
// the root, so each is read back as it was.
void Restore(TComponent& root, const TRootSnapshot& snapshot)
{
    TRestoreContext context(root);
    for (auto it = snapshot.Values.rbegin(); it != snapshot.Values.rend(); ++it) {
        try {
            it->first->Read(root, it->second, context);
        } catch (const Rtl::Exception&) {
            // Best effort: the other values still go back.
        }
    }
    try {
        root.SetName(snapshot.Name);
    } catch (const Rtl::Exception&) {
        // The name it had was valid; only a new sibling can take it.
    }
}

// Texts by content, looked up by a view of one. A form's text is long and
// looked up for every form, so its hash takes only its length, its start
// and its end; the lookup still compares the whole text.
struct TTextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const
    {
        constexpr size_t Piece = 128;
        const std::hash<std::string_view> hash;
        if (text.size() <= 2 * Piece)
            return hash(text);
        const size_t ends =
            hash(text.substr(0, Piece)) * 31 + hash(text.substr(text.size() - Piece));
        return ends * 31 + text.size();
    }
};

// The trees of the description texts read more than once. Every form of a
// class reads the same text, so from a text's second reading on its tree
// is kept; a program that shows its form once keeps nothing. The text of a
// resource lives as long as the program and is kept as it is, others as a
// copy.
class TParsedTexts {
public:
    std::shared_ptr<const TParsedText> Find(std::string_view text) const
    {
        const auto known = FTrees.find(text);
        return known == FTrees.end() ? nullptr : known->second.Tree;
    }

    void Offer(std::string_view text, std::shared_ptr<const TParsedText> tree)
    {
        // Two texts of one hash only make the second kept early.
        const size_t hash = TTextHash()(text);
        const auto seen = std::find(FSeenOnce.begin(), FSeenOnce.end(), hash);
        if (seen == FSeenOnce.end()) {
            if (FSeenOnce.size() >= MaxSeen)
                FSeenOnce.erase(FSeenOnce.begin());
            FSeenOnce.push_back(hash);
            return;
        }
        FSeenOnce.erase(seen);
        if (FTrees.size() >= MaxTrees)
            FTrees.clear();
        TKept kept{nullptr, std::move(tree)};
        if (!IsResourceData(text)) {
            kept.Copy = std::make_unique<const std::string>(text);
            text = *kept.Copy;
        }
        FTrees.emplace(text, std::move(kept));
    }

private:
    static constexpr size_t MaxTrees = 8;
    static constexpr size_t MaxSeen = 32;
    struct TKept {
        std::unique_ptr<const std::string> Copy;  // the text, unless it is a resource's
        std::shared_ptr<const TParsedText> Tree;
    };
    std::unordered_map<std::string_view, TKept, TTextHash> FTrees;
    std::vector<size_t> FSeenOnce;
};

std::shared_ptr<const TParsedText> Parsed(std::string_view text)
{
    static std::mutex lock;
    static TParsedTexts texts;
    {
        const std::lock_guard guard(lock);
        if (auto known = texts.Find(text))
            return known;
    }
    auto tree = std::make_shared<const TParsedText>(ParseDescription(text));
    const std::lock_guard guard(lock);
    texts.Offer(text, tree);
    return tree;
}

void Read(TComponent& root, const TObjectNode& node, TResolvedTree* resolved)
{
    // Every description is read through here: the standard classes are
    // registered before the first one.
    [[maybe_unused]] static const bool standard = (RegisterStandardClasses(), true);
    TReadState state(root, resolved);
    const TRootSnapshot before = Snapshot(root, node);
    root.SetLoading(true);
    try {
        if (!Rtl::SameText(node.ClassName, root.ClassName())) {
            Fail(node.Line,
                 "the description is of class " + node.ClassName + ", not " + root.ClassName());
        }
        SetRootName(root, node);
        ApplyProperties(root, node, state);
        auto* container = dynamic_cast<TWinControl*>(&root);
        for (const TObjectNode& child : node.Children) {
            // Created components are marked before their first property.
            ReadChild(child, NextClass(child, state), container, state);
        }
        ResolveFixups(state);
        CheckFields(node, state);
        for (TComponent* c : state.Created)
            c->SetLoading(false);
        root.SetLoading(false);
        for (size_t i = 0; i < state.Created.size(); ++i)
            RunLoaded(*state.Created[i], state.CreatedLines[i]);
        RunLoaded(root, node.Line);
    } catch (...) {
        // Silent again, also what was built and checked already, while it
        // goes and the root is put back as it was.
        root.SetLoading(true);
        for (TComponent* c : state.Created)
            c->SetLoading(true);
        for (const TFieldEntry& field : root.FieldTable())
            field.Bind(root, nullptr);
        for (auto it = state.Created.rbegin(); it != state.Created.rend(); ++it)
            delete *it;
        Restore(root, before);
        root.SetLoading(false);
        throw;
    }
}

}  // namespace

void TReader::ReadComponent(TComponent& root, std::string_view text)
{
    const std::shared_ptr<const TParsedText> parsed = Parsed(text);
    Read(root, parsed->Tree, &parsed->Resolved);
}

void TReader::ReadComponent(TComponent& root, const TObjectNode& node)
{
    Read(root, node, nullptr);
}

}  // namespace Platform
