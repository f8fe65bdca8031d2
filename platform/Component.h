#pragma once

// The root of the layer's objects: components with an owner, a name and a
// tag. An owner frees what it owns; a component that is freed first leaves
// its owner's list. A component that keeps a pointer to another one it does
// not own asks to be told when that one is freed (FreeNotification).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Properties.h"

namespace Platform {

class VANTIX_API TObject {
public:
    virtual ~TObject() = default;
    // The class of the object as the description names it.
    virtual const TClassInfo& ClassType() const = 0;
    const std::string& ClassName() const { return ClassType().Name; }
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

enum class TOperation : uint8_t { opInsert, opRemove };

enum TComponentStateFlag : uint8_t {
    csLoading = 1,     // being read from a description: no events yet
    csDestroying = 2,  // being freed: no events any more
};

class VANTIX_API TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    VANTIX_CLASS_INFO

    TComponent* Owner() const { return FOwner; }
    const std::string& Name() const { return FName; }
    // Raises Rtl::Exception for a name that is not an identifier or that
    // another component of the same owner already has.
    void SetName(const std::string& value);
    // Takes base, or when another component of the owner has it, the first
    // of base_1, base_2, ... that none has, as forms of one class opened side
    // by side are named. Raises as SetName does.
    void SetUniqueName(const std::string& base);
    int32_t Tag() const { return FTag; }
    void SetTag(int32_t value) { FTag = value; }

    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(static_cast<size_t>(index)); }
    // The owned component of that name (case-insensitive), or null.
    TComponent* FindComponent(const std::string& name) const;

    bool Loading() const { return (FState & csLoading) != 0; }
    bool Destroying() const { return (FState & csDestroying) != 0; }
    // Events run only on a component that is neither loading nor being freed.
    bool CanFire() const { return FState == 0; }

    // Asks that AComponent's Notification run with opRemove when this
    // component is freed. The link goes both ways, so whichever of the two
    // is freed first tells the other and neither keeps a dangling entry.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    // The handlers and fields a description may bind by name; a form class
    // overrides these with its own tables.
    virtual const TMethodTable& MethodTable() const;
    virtual const TFieldTable& FieldTable() const;

    // The handler name a description bound to an event property, for
    // writing it back.
    const std::string* BoundMethod(const std::string& event) const;
    void SetBoundMethod(const std::string& event, const std::string& method);

protected:
    // Marks this component and everything it owns as being freed and tells
    // the components linked by FreeNotification. Every destructor of the
    // layer calls it first, so no event reaches a handler of a
    // half-destroyed object and no pointer to it outlives it.
    void BeginDestroy();
    // Runs with opRemove on each component linked by FreeNotification when
    // AComponent is being freed, before any of it is gone; it must not use
    // AComponent any more.
    virtual void Notification(TComponent* AComponent, TOperation Operation);

public:
    // Set by the description reader while it reads this component.
    void SetLoading(bool value);
    // Runs once reading a description has finished, before any event.
    virtual void Loaded() {}

private:
    void Insert(TComponent* component);
    void Remove(TComponent* component);
    void Unlink(TComponent* component);
    // The name index of the owned components: a component is in it while it
    // has a name, and its name does not change while it is.
    void IndexName(TComponent* component);
    void ForgetName(TComponent* component);
    // base, or base_n with the smallest n that no owned component has.
    std::string FreeName(const std::string& base);

    TComponent* FOwner = nullptr;
    std::string FName;
    int32_t FTag = 0;
    uint8_t FState = 0;
    std::vector<TComponent*> FComponents;
    struct TNameIndex {
        // The owned components by name; each key views that component's FName.
        std::unordered_map<std::string_view, TComponent*, TNameHash, TNameEqual> Names;
        // Per base given to FreeName: every base_n below this n is taken, so
        // a probe for the next free one starts there. Freeing or renaming a
        // component named base_n lowers it again.
        std::unordered_map<std::string, int, TNameHash, TNameEqual> NextSuffix;
    };
    // Made for the first owned component with a name: most own none.
    std::unique_ptr<TNameIndex> FIndex;
    std::vector<TComponent*> FFreeNotifies;
    std::vector<std::pair<std::string, std::string>> FBoundMethods;
};

}  // namespace Platform
