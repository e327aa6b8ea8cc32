#pragma once
// The owned collection and its items: an ordered sequence that owns its items, numbers them as they
// are created, and lets an item move, change places or be detached.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tarvane {

class TTarvaneInventory;
class TTarvaneOwnedCollection;

// An item of an owned collection.
class TTarvaneCollectionItem {
public:
    TTarvaneCollectionItem() = default;
    virtual ~TTarvaneCollectionItem() = default;
    TTarvaneCollectionItem(const TTarvaneCollectionItem&) = delete;
    TTarvaneCollectionItem& operator=(const TTarvaneCollectionItem&) = delete;

    virtual const char* ClassName() const = 0;
    // The collection holding the item, or none when it is detached.
    TTarvaneOwnedCollection* Collection() const { return FCollection; }
    // Moves the item to the end of another collection, which then owns it.
    void SetCollection(TTarvaneOwnedCollection* ACollection);
    // Takes the item out of its collection without destroying it; the caller owns it.
    std::unique_ptr<TTarvaneCollectionItem> Detach();
    // The item's place in its collection, -1 when detached; setting it moves the item there.
    int Index() const;
    void SetIndex(int AIndex);
    // The number the collection gave the item when it entered it.
    int ID() const { return FID; }
    virtual std::string DisplayName() const { return ClassName(); }
    // Copies what the item has in common with the source; raises EAssignError for sources it does not
    // handle.
    virtual void Assign(const TTarvaneCollectionItem* ASource);

    // Rises with the item's place in its collection: items later in the collection have larger
    // numbers. Lets an index keep a collection's order without walking it.
    int64_t Order() const { return FOrder; }

protected:
    [[noreturn]] void AssignError(const TTarvaneCollectionItem* ASource) const;

private:
    friend class TTarvaneOwnedCollection;
    TTarvaneOwnedCollection* FCollection = nullptr;
    int FID = -1;
    int64_t FOrder = 0;
    // Where the item stands in its collection's storage (holes included).
    size_t FSlot = 0;
};

class TTarvaneOwnedCollection {
public:
    explicit TTarvaneOwnedCollection(TTarvaneInventory* AOwner) : FOwner(AOwner) {}
    virtual ~TTarvaneOwnedCollection();
    TTarvaneOwnedCollection(const TTarvaneOwnedCollection&) = delete;
    TTarvaneOwnedCollection& operator=(const TTarvaneOwnedCollection&) = delete;

    TTarvaneInventory* Owner() const { return FOwner; }
    // Hands the collection to another inventory (used when a loaded inventory's entries move over).
    void SetOwner(TTarvaneInventory* AOwner) { FOwner = AOwner; }
    int Count() const { return static_cast<int>(FCount); }
    // The item at the index; raises EListError outside the collection.
    TTarvaneCollectionItem* GetItem(int AIndex) const;
    // Creates a new item of the collection's item class and appends it.
    TTarvaneCollectionItem* AddItem();
    // Destroys the item at the index.
    void Delete(int AIndex);
    // Destroys every item. The numbering goes on where it stood.
    void Clear();
    // The item the collection gave the number, or none.
    TTarvaneCollectionItem* FindItemID(int AID) const;
    int IndexOf(const TTarvaneCollectionItem* AItem) const;
    // Replaces the contents by new items, each assigned from the source item at the same place.
    void Assign(const TTarvaneOwnedCollection* ASource);
    // Takes the item out and hands it to the caller; none when the collection does not hold it.
    std::unique_ptr<TTarvaneCollectionItem> Extract(const TTarvaneCollectionItem* AItem);
    // Appends an item and gives it the next number.
    TTarvaneCollectionItem* Insert(std::unique_ptr<TTarvaneCollectionItem> AItem);
    // Moves the item at AFrom to AIndex; raises EListError when either lies outside the collection.
    void Move(int AFrom, int AIndex);

    std::recursive_mutex& Lock() const { return FLock; }

protected:
    virtual std::unique_ptr<TTarvaneCollectionItem> CreateItem() const = 0;
    // Told after an item entered the collection, before an item leaves it, after every item left
    // it at once, and after items changed places (their Order numbers are then new).
    virtual void ItemInserted(TTarvaneCollectionItem* /*AItem*/) {}
    virtual void ItemRemoving(TTarvaneCollectionItem* /*AItem*/) {}
    virtual void ItemsCleared() {}
    virtual void ItemsReordered() {}

private:
    friend class TTarvaneCollectionItem; // detaching takes the item out through its slot
    // Closes the holes that taking items out left in the storage, keeping the order.
    void Compact() const;
    void CompactWhenSparse();
    std::unique_ptr<TTarvaneCollectionItem> TakeOut(TTarvaneCollectionItem* AItem);

    TTarvaneInventory* FOwner;
    // The items in collection order; an item taken out leaves an empty hole until the next access by
    // index closes it, so that taking an item out costs the same however many the collection holds.
    mutable std::vector<std::unique_ptr<TTarvaneCollectionItem>> FItems;
    size_t FCount = 0;
    int FNextID = 0;
    int64_t FNextOrder = 0;
    mutable std::recursive_mutex FLock;
};

// Typed access to a collection whose items are all of class TItem.
template <class TItem, class TBase>
class TTarvaneTypedCollection : public TBase {
public:
    using TBase::TBase;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TItem*;
        using difference_type = std::ptrdiff_t;
        using pointer = TItem**;
        using reference = TItem*;

        const_iterator(const TTarvaneTypedCollection* ACollection, int AIndex)
            : FCollection(ACollection), FIndex(AIndex) {}
        TItem* operator*() const { return FCollection->Items(FIndex); }
        const_iterator& operator++() {
            ++FIndex;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator previous = *this;
            ++FIndex;
            return previous;
        }
        bool operator==(const const_iterator& AOther) const { return FIndex == AOther.FIndex; }

    private:
        const TTarvaneTypedCollection* FCollection;
        int FIndex;
    };

    TItem* Items(int AIndex) const { return static_cast<TItem*>(this->GetItem(AIndex)); }
    TItem* Add() { return static_cast<TItem*>(this->AddItem()); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, this->Count()); }

protected:
    std::unique_ptr<TTarvaneCollectionItem> CreateItem() const override { return std::make_unique<TItem>(); }
};

} // namespace tarvane
