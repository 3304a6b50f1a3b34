/*
 * Ties a component to its object and engine and passes its switches and routines on to them. The
 * constructor picks up the owner; from then on World handles activation and RoutineScheduler
 * handles routines, both reached through engine_. Without an engine, starting a routine logs an
 * error and stopping one does nothing.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/detail/RoutineScheduler.h"
#include "engine/core/detail/World.h"

namespace engine {
namespace detail {
SceneObject* TakeConstructingOwner();
}

namespace {

// "a::b::Name<c::D>" -> "Name<c::D>": namespaces dropped outside template arguments.
std::string StripNamespaces(const std::string& name) {
    // In "a::b::Name<c::D>" start moves to 3, then 6; inside the brackets depth is 1, so "c::" is
    // kept.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        char ch = name[i];
        if (ch == '<' || ch == '(') ++depth;
        if (ch == '>' || ch == ')') --depth;
        if (depth == 0 && ch == ':' && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

}  // namespace

Component::Component() {
    // The owner is fetched here, so derived constructors need not pass it along.
    object_ = detail::TakeConstructingOwner();
    engine_ = object_ ? object_->engine() : nullptr;
}

Component::~Component() {
    if (!engine_) return;
    // Both pointers are tested because the engine's destructor clears them while components may
    // still be going away.
    if (!routines_.empty() && engine_->scheduler_) engine_->scheduler_->StopAll(*this);
    if (engine_->world_) engine_->world_->ComponentReleased(*this);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (engine_ && object_ && engine_->world_) engine_->world_->Refresh(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!engine_) {
        Log::Error(ClassName() + " :: StartRoutine :: the component is on no object");
        return {};
    }
    return engine_->scheduler_->Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (engine_) engine_->scheduler_->Stop(this, handle);
}

void Component::StopAllRoutines() {
    if (engine_) engine_->scheduler_->StopAll(*this);
}

std::string Component::ClassName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. On failure
    // the mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return StripNamespaces(status == 0 && demangled ? demangled.get() : mangled);
}

}  // namespace engine
