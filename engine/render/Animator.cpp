/*
 * Keeps triggers, bools and floats in three separate lists of named float values, so one name can
 * exist in each without a clash. Setters share Set, which adds a name on first use, and lookups
 * are linear searches.
 */
#include "engine/render/Animator.h"

namespace engine {

Animator::Parameter* Animator::Find(std::vector<Parameter>& list, std::string_view name) {
    for (Parameter& p : list)
        if (p.name == name)
            return &p;
    return nullptr;
}

const Animator::Parameter* Animator::Find(const std::vector<Parameter>& list, std::string_view name) const {
    for (const Parameter& p : list)
        if (p.name == name)
            return &p;
    return nullptr;
}

// Updating in place keeps a name unique within its list. Adding may reallocate the vector, so a
// pointer from an earlier Find must not be kept across this call.
void Animator::Set(std::vector<Parameter>& list, std::string_view name, float value) {
    if (Parameter* p = Find(list, name))
        p->value = value;
    else
        list.push_back(Parameter{std::string(name), value});
}

void Animator::SetTrigger(std::string_view name) {
    Set(m_triggers, name, 1.0f);
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Find(m_triggers, name))
        p->value = 0.0f;
}

// Setting stores 1 rather than counting, so two SetTrigger calls before a read are consumed as
// one.
bool Animator::ConsumeTrigger(std::string_view name) {
    Parameter* p = Find(m_triggers, name);
    if (!p || p->value == 0.0f)
        return false;
    p->value = 0.0f;
    return true;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const Parameter* p = Find(m_triggers, name);
    return p && p->value != 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    Set(m_bools, name, value ? 1.0f : 0.0f);
}

bool Animator::GetBool(std::string_view name, bool fallback) const {
    const Parameter* p = Find(m_bools, name);
    // The fallback applies only to a name that was not set: a stored false is returned as false
    // even when the fallback is true.
    return p ? p->value != 0.0f : fallback;
}

void Animator::SetFloat(std::string_view name, float value) {
    Set(m_floats, name, value);
}

float Animator::GetFloat(std::string_view name, float fallback) const {
    const Parameter* p = Find(m_floats, name);
    return p ? p->value : fallback;
}

} // namespace engine
