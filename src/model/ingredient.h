#pragma once
// Ingredients (a template with a quantity) and the three owning lists made of them: what a
// manufacturer consumes, what must already be held, and what a manufacturer produces.

#include "model/types.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace tarvane {

class TTarvaneInventoryIngredient {
public:
    TTarvaneInventoryIngredient(TTarvaneInventoryItemTemplate* ATemplate, int32_t AQuantity)
        : FTemplate(ATemplate), FQuantity(AQuantity) {}
    virtual ~TTarvaneInventoryIngredient() = default;

    // May be none while a file is being loaded.
    TTarvaneInventoryItemTemplate* Template() const { return FTemplate; }
    void SetTemplate(TTarvaneInventoryItemTemplate* AValue) { FTemplate = AValue; }
    int32_t Quantity() const { return FQuantity; }
    void SetQuantity(int32_t AValue) { FQuantity = AValue; }

    // Appends one "in" element to AParent and answers it.
    virtual TVk_XmlElement* ToXml(TVk_XmlElement* AParent) const;
    // Reads "template" (deferred through the cache when not found yet) and "quantity".
    virtual void FromXml(const TVk_XmlElement* ANode, TTarvaneInventoryLoadingCache* ACache);

private:
    TTarvaneInventoryItemTemplate* FTemplate;
    int32_t FQuantity;
};

// An ordered list that owns its ingredients. The same template may appear in several ingredients.
class TTarvaneInventoryCustomIngredientList {
public:
    TTarvaneInventoryCustomIngredientList() = default;
    virtual ~TTarvaneInventoryCustomIngredientList() = default;
    TTarvaneInventoryCustomIngredientList(const TTarvaneInventoryCustomIngredientList&) = delete;
    TTarvaneInventoryCustomIngredientList& operator=(const TTarvaneInventoryCustomIngredientList&) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    // The ingredient at the index; raises EListError outside the list.
    TTarvaneInventoryIngredient* Items(int AIndex) const;
    TTarvaneInventoryIngredient* operator[](int AIndex) const { return Items(AIndex); }
    // Appends a new ingredient and answers it.
    TTarvaneInventoryIngredient* Add(TTarvaneInventoryItemTemplate* ATemplate, int32_t AQuantity);
    // Destroys the ingredient at the index.
    void Delete(int AIndex);
    // Destroys every ingredient whose template is ATemplate; answers how many went.
    int RemoveTemplate(const TTarvaneInventoryItemTemplate* ATemplate);
    void Clear();
    // Replaces the contents by equal, separate ingredients (none empties the list).
    virtual void Assign(const TTarvaneInventoryCustomIngredientList* ASrc);
    // Appends one "in" element per ingredient to AParent.
    virtual void ToXml(TVk_XmlElement* AParent) const;
    // Appends one ingredient per child element of ANode, whatever its name.
    virtual void FromXml(const TVk_XmlElement* ANode, TTarvaneInventoryLoadingCache* ACache);

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }
    std::recursive_mutex& Lock() const { return FLock; }

private:
    std::vector<std::unique_ptr<TTarvaneInventoryIngredient>> FItems;
    mutable std::recursive_mutex FLock;
};

// What a manufacturer consumes.
class TTarvaneInventoryIngredientList : public TTarvaneInventoryCustomIngredientList {};
// What must already be held, by templates and manufacturers alike.
class TTarvaneInventoryDependencyList : public TTarvaneInventoryCustomIngredientList {};
// What a manufacturer produces.
class TTarvaneInventoryResultItemList : public TTarvaneInventoryCustomIngredientList {};

} // namespace tarvane
