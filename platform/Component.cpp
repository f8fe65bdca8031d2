#include "platform/Component.h"

#include <algorithm>
#include <cctype>
#include "rtl/Text.h"

namespace Platform {

namespace {

bool IsIdentifier(const std::string& name)
{
    if (name.empty())
        return true;
    auto alpha = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; };
    if (!alpha(name[0]))
        return false;
    return std::all_of(name.begin(), name.end(), [&](char c) {
        return alpha(c) || std::isdigit(static_cast<unsigned char>(c));
    });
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
    FName = value;
}

TComponent* TComponent::FindComponent(const std::string& name) const
{
    if (name.empty())
        return nullptr;
    for (TComponent* c : FComponents) {
        if (Rtl::SameText(c->FName, name))
            return c;
    }
    return nullptr;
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
}

void TComponent::Remove(TComponent* component)
{
    auto it = std::find(FComponents.begin(), FComponents.end(), component);
    if (it != FComponents.end())
        FComponents.erase(it);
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
