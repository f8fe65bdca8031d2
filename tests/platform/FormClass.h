#pragma once

// The base of the forms that tests and benchmarks read from descriptions:
// form class F gets its class info under the name given, and the method
// and field tables it lists in its static Methods() and Fields(), either
// of which it may leave out:
//
//   class TListForm : public TFormClass<TListForm, "TListForm"> {
//       static TMethodTable Methods() { return {Method("Draw", &TListForm::Draw)}; }
//
// F reads its description in its own constructor, once the fields that
// the reader binds exist.

#include <algorithm>
#include <cstddef>

#include "platform/Form.h"

namespace PlatformTest {

// A class name as a template argument.
template <size_t N>
struct TClassName {
    constexpr TClassName(const char (&text)[N]) { std::copy_n(text, N, Text); }
    char Text[N];
};

template <class F, TClassName Class>
class TFormClass : public Platform::TForm {
public:
    explicit TFormClass(Platform::TComponent* owner) : TForm(owner) {}

    static const Platform::TClassInfo& StaticClass()
    {
        static const Platform::TClassInfo info{Class.Text, &TForm::StaticClass(), {}, {}};
        return info;
    }
    const Platform::TClassInfo& ClassType() const override { return StaticClass(); }

    const Platform::TMethodTable& MethodTable() const override
    {
        if constexpr (requires { F::Methods(); }) {
            static const Platform::TMethodTable table = F::Methods();
            return table;
        } else {
            return TForm::MethodTable();
        }
    }
    const Platform::TFieldTable& FieldTable() const override
    {
        if constexpr (requires { F::Fields(); }) {
            static const Platform::TFieldTable table = F::Fields();
            return table;
        } else {
            return TForm::FieldTable();
        }
    }
};

}  // namespace PlatformTest
