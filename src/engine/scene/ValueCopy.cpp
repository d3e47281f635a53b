/*
 * Copies described values from one raw address to another, with the type description deciding how
 * each address is read. CopyFields walks the fields of a class and hands each one to CopyValue,
 * which calls itself for list elements and record fields, so nested data is reached at any depth.
 * The same RefRemap is passed all the way down, and it must be sealed beforehand because its
 * lookup is a binary search.
 */
#include "ValueCopy.h"

#include <glm/gtc/quaternion.hpp>

#include <cstring>
#include <string>

#include "engine/core/DesignerEvent.h"

namespace clackrun {

void CopyValue(const ValueType& type, void* dst, const void* src, const RefRemap& remap) {
    switch (type.Kind()) {
        case ValueKind::Bool:
            *static_cast<bool*>(dst) = *static_cast<const bool*>(src);
            break;
        case ValueKind::Int32:
            *static_cast<int32_t*>(dst) = *static_cast<const int32_t*>(src);
            break;
        case ValueKind::Int64:
            *static_cast<int64_t*>(dst) = *static_cast<const int64_t*>(src);
            break;
        case ValueKind::Float:
            *static_cast<float*>(dst) = *static_cast<const float*>(src);
            break;
        case ValueKind::Double:
            *static_cast<double*>(dst) = *static_cast<const double*>(src);
            break;
        case ValueKind::String:
            *static_cast<std::string*>(dst) = *static_cast<const std::string*>(src);
            break;
        case ValueKind::Vec2:
            *static_cast<glm::vec2*>(dst) = *static_cast<const glm::vec2*>(src);
            break;
        case ValueKind::Vec3:
            *static_cast<glm::vec3*>(dst) = *static_cast<const glm::vec3*>(src);
            break;
        case ValueKind::Vec4:
        case ValueKind::Color:
            // Both kinds are copied as four packed floats, so they can share one case.
            std::memcpy(dst, src, sizeof(float) * 4);
            break;
        case ValueKind::Quat:
            *static_cast<glm::quat*>(dst) = *static_cast<const glm::quat*>(src);
            break;
        case ValueKind::Enum: {
            auto& e = static_cast<const EnumValueType&>(type);
            e.Set(dst, e.Get(src));
            break;
        }
        case ValueKind::Ref: {
            auto& r = static_cast<const RefValueType&>(type);
            Object* target = r.Get(src);
            // Set may refuse the mapped object by returning false; the original target is then set
            // instead. An object outside the copy maps to itself.
            if (!r.Set(dst, remap.Map(target))) r.Set(dst, target);
            break;
        }
        case ValueKind::List: {
            auto& l = static_cast<const ListValueType&>(type);
            size_t n = l.Size(src);
            // The size is matched first so that At(dst, i) has an element for every index. A
            // destination of 5 elements and a source of 2 ends up with 2.
            l.Resize(dst, n);
            for (size_t i = 0; i < n; ++i) CopyValue(l.Element(), l.At(dst, i), l.At(src, i), remap);
            break;
        }
        case ValueKind::Record: {
            auto& info = static_cast<const RecordValueType&>(type).Info();
            for (const FieldInfo* f : info.AllFields()) CopyValue(*f->type, f->In(dst), f->In(src), remap);
            break;
        }
        case ValueKind::Event: {
            auto* to = static_cast<DesignerEvent*>(dst);
            auto* from = static_cast<const DesignerEvent*>(src);
            // The whole listener list is replaced, then the targets alone are remapped; the rest
            // of each listener stays as copied.
            to->listeners = from->listeners;
            for (auto& l : to->listeners) l.target = Ref<Object>(remap.Map(l.target.Get()));
            break;
        }
    }
}

void CopyFields(const TypeInfo& type, Object& dst, const Object& src, const RefRemap& remap) {
    void* to = type.self(&dst);
    // The const_cast is there because self takes a mutable pointer; the source is still only read.
    const void* from = type.self(const_cast<Object*>(&src));
    for (const FieldInfo* f : type.AllFields()) {
        // A base's fields are reached through the base's own view of the object.
        const TypeInfo& owner = *f->owner;
        void* ownerTo = &owner == &type ? to : owner.self(&dst);
        const void* ownerFrom = &owner == &type ? from : owner.self(const_cast<Object*>(&src));
        CopyValue(*f->type, f->In(ownerTo), f->In(ownerFrom), remap);
    }
}

}  // namespace clackrun
