/*
 * Builds a class's property list by putting its declared properties ahead of its base class's
 * list, and looks up a property by name in such a list.
 */
#include "model/published_property.h"

namespace tarvane {

TPublishedProperties ChainPublishedProperties(const std::vector<TPublishedProperty>& ADeclared,
                                              const TPublishedProperties& ABase) {
    TPublishedProperties result;
    result.reserve(ADeclared.size() + ABase.size());
    // The list holds pointers into ADeclared, so that vector must outlive the list and must never
    // reallocate.
    for (const TPublishedProperty& property : ADeclared)
        result.push_back(&property);
    result.insert(result.end(), ABase.begin(), ABase.end());
    return result;
}

const TPublishedProperty* FindPublishedProperty(const TPublishedProperties& AProperties, std::string_view AName) {
    // This is a linear search in which the first match wins, so a declared property hides a
    // base-class property of the same name.
    for (const TPublishedProperty* property : AProperties)
        if (property->Name == AName)
            return property;
    return nullptr;
}

} // namespace tarvane
