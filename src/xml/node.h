#pragma once
// The in-memory XML node tree: elements (with headers, doctypes, CDATA sections and comments as
// element kinds), attributes and namespace declarations. Every node keeps its value as raw text;
// typed access converts through the rules of the node's document.

#include "platform/exceptions.h"
#include "platform/value.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional> // hash, equal_to: the index of large attribute tables
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tarvane {

class TVk_XmlDocument;
class TVk_StreamWriter;
class TVk_XmlNode;
class TVk_XmlElement;
class TVk_XmlAttribute;
class TVk_XmlNamespace;

enum TVk_XmlNodeKind : uint8_t {
    vkDefault = 0,    // ordinary element
    vkDocument = 1,   // the xml header; root of a document, its children are the top-level nodes
    vkDocType = 2,    // doctype declaration; its value is the declaration text
    vkStylesheet = 3, // "xml-stylesheet" instruction standing in the header's place
    vkData = 4,       // CDATA section
    vkComment = 5,    // comment
    vkAttribute = 6,  // attribute of an element
    vkNamespace = 7,  // namespace declaration ("xmlns:" prefix)
};

// A class of nodes: tests whether a node is of the class or derives from it, and constructs nodes of
// it (none for the abstract base).
struct TVk_XmlNodeClass {
    using TConstruct = TVk_XmlNode* (*)(TVk_XmlDocument*, TVk_XmlNode*, const std::string&, const std::string&);

    const char* ClassName = "";
    bool (*IsInstance)(const TVk_XmlNode*) = nullptr;
    TConstruct Construct = nullptr;

    template <class T>
    static TVk_XmlNodeClass Of();
};

class TVk_XmlNodeArena;
void* AllocateInArena(TVk_XmlNodeArena& pArena, size_t pSize);
void FreeInArena(TVk_XmlNodeArena& pArena, void* pMemory, size_t pSize);

// Memory for the child lists and attribute tables of a document's elements: the document's node
// memory, or the heap for elements without a document.
template <class T>
class TVk_XmlArenaAllocator {
public:
    using value_type = T;

    explicit TVk_XmlArenaAllocator(TVk_XmlNodeArena* pArena = nullptr) : fArena(pArena) {}
    template <class U>
    TVk_XmlArenaAllocator(const TVk_XmlArenaAllocator<U>& pOther) : fArena(pOther.arena()) {}

    T* allocate(size_t pCount) {
        return fArena ? static_cast<T*>(AllocateInArena(*fArena, pCount * sizeof(T)))
                      : std::allocator<T>().allocate(pCount);
    }
    void deallocate(T* pMemory, size_t pCount) {
        if (fArena)
            FreeInArena(*fArena, pMemory, pCount * sizeof(T));
        else
            std::allocator<T>().deallocate(pMemory, pCount);
    }
    TVk_XmlNodeArena* arena() const { return fArena; }
    friend bool operator==(const TVk_XmlArenaAllocator& pA, const TVk_XmlArenaAllocator& pB) {
        return pA.fArena == pB.fArena;
    }

private:
    TVk_XmlNodeArena* fArena;
};

// The child list of an element, in document order. The element owns the children.
class TVk_XmlNodes {
public:
    using TItems = std::vector<TVk_XmlElement*, TVk_XmlArenaAllocator<TVk_XmlElement*>>;
    using const_iterator = TItems::const_iterator;

    explicit TVk_XmlNodes(TVk_XmlNodeArena* pArena = nullptr) : FItems(TVk_XmlArenaAllocator<TVk_XmlElement*>(pArena)) {}

    int count() const { return static_cast<int>(FItems.size()); }
    // Raises EListError for an index outside the list.
    TVk_XmlElement* get(int pIndex) const {
        if (pIndex < 0 || pIndex >= count())
            throw EListError("List index out of bounds (" + std::to_string(pIndex) + ")");
        return FItems[static_cast<size_t>(pIndex)];
    }
    TVk_XmlElement* operator[](int pIndex) const { return get(pIndex); }
    const_iterator begin() const { return FItems.begin(); }
    const_iterator end() const { return FItems.end(); }

private:
    friend class TVk_XmlElement;
    TItems FItems;
};

// A keyed table of attribute or namespace nodes, in insertion order. Keys are compared exactly.
template <class T>
class TVk_XmlNodeTable {
public:
    using TEntry = std::pair<std::string, T*>;
    using TEntries = std::vector<TEntry, TVk_XmlArenaAllocator<TEntry>>;
    using const_iterator = typename TEntries::const_iterator;

    explicit TVk_XmlNodeTable(TVk_XmlNodeArena* pArena = nullptr) : FEntries(TVk_XmlArenaAllocator<TEntry>(pArena)) {}

    int count() const { return static_cast<int>(FEntries.size()); }
    const_iterator begin() const { return FEntries.begin(); }
    const_iterator end() const { return FEntries.end(); }
    T* find(std::string_view pKey) const {
        const TEntry* entry = findEntry(pKey);
        return entry ? entry->second : nullptr;
    }

private:
    friend class TVk_XmlElement;
    // Small tables are searched in order; a large one (an element with thousands of attributes) keeps
    // a hash index from key to place, so that building and reading it stays linear in its size.
    static constexpr size_t kIndexedFrom = 16;
    struct THash {
        using is_transparent = void;
        size_t operator()(std::string_view pKey) const { return std::hash<std::string_view>()(pKey); }
    };

    const TEntry* findEntry(std::string_view pKey) const {
        if (FEntries.size() < kIndexedFrom) {
            for (const TEntry& entry : FEntries)
                if (entry.first == pKey)
                    return &entry;
            return nullptr;
        }
        if (!FIndex) {
            FIndex = std::make_unique<TIndex>();
            for (size_t i = 0; i < FEntries.size(); ++i)
                FIndex->emplace(FEntries[i].first, i); // the first of equal keys wins, as in the walk
        }
        const auto found = FIndex->find(pKey);
        return found == FIndex->end() ? nullptr : &FEntries[found->second];
    }
    TEntry* findEntry(std::string_view pKey) {
        return const_cast<TEntry*>(static_cast<const TVk_XmlNodeTable*>(this)->findEntry(pKey));
    }
    void append(std::string_view pKey, T* pNode) {
        if (FIndex)
            FIndex->emplace(std::string(pKey), FEntries.size());
        if (FEntries.empty())
            FEntries.reserve(4);
        FEntries.emplace_back(pKey, pNode);
    }
    template <class TPredicate>
    void eraseIf(TPredicate pPredicate) {
        if (std::erase_if(FEntries, pPredicate) > 0)
            FIndex.reset();
    }
    void clear() {
        FEntries.clear();
        FEntries.shrink_to_fit();
        FIndex.reset();
    }

    using TIndex = std::unordered_map<std::string, size_t, THash, std::equal_to<>>;
    TEntries FEntries;
    mutable std::unique_ptr<TIndex> FIndex;
};

using TVk_XmlAttributes = TVk_XmlNodeTable<TVk_XmlAttribute>;
using TVk_XmlNamespaces = TVk_XmlNodeTable<TVk_XmlNamespace>;

// Memory for a document's nodes, their child lists and attribute tables, and the texts they refer to,
// taken in large blocks: building and destroying a big tree then costs no heap call per node. The
// blocks are given back whole once the owning document has let go of the arena and the last room in
// it has been given back, so a node may outlive its document. Like the tree itself, an arena is used
// by one thread at a time.
class TVk_XmlNodeArena {
public:
    TVk_XmlNodeArena() = default;
    TVk_XmlNodeArena(const TVk_XmlNodeArena&) = delete;
    TVk_XmlNodeArena& operator=(const TVk_XmlNodeArena&) = delete;

    // Room of pSize bytes (a node, a child list, an attribute table), aligned for any node: a room of
    // that size given back earlier when there is one, so that a tree consumed while it is parsed
    // stays small.
    void* allocate(size_t pSize);
    // The room at pMemory, of pSize bytes, is free again.
    void giveBack(void* pMemory, size_t pSize);
    // The owner lets go: the arena goes now if no room is in use, else with the last one.
    void release();
    // A copy of pText that lasts as long as the arena's nodes (given back with them).
    std::string_view keepText(std::string_view pText);
    // A copy of the whole text of a parse, which the parse reads and its nodes refer to. It stays
    // until the arena goes, or until a later parse finds no node left.
    std::string_view keepSource(std::string_view pText);

private:
    ~TVk_XmlNodeArena() = default;
    // Keeps the first block for the next parse and gives the others back.
    void reset();

    struct TFreeRoom {
        TFreeRoom* Next;
    };
    // Free rooms by size, which is a multiple of the alignment: small sizes by index, larger ones
    // (long child lists and attribute tables) in a list.
    static constexpr size_t kIndexedRoomSizes = 256;
    struct TFreeList {
        size_t Size;
        TFreeRoom* First;
    };
    TFreeRoom*& freeListOf(size_t pSize);
    TFreeRoom*& largeFreeListOf(size_t pSize);

    std::vector<std::unique_ptr<std::byte[]>> fBlocks;
    std::array<TFreeRoom*, kIndexedRoomSizes> fSmallFree{};
    std::vector<TFreeList> fFree;
    // Kept texts, packed one after the other in blocks of their own.
    std::vector<std::unique_ptr<char[]>> fTextBlocks;
    size_t fTextBlockSize = 0; // of the last text block; 0 while there is none
    size_t fTextUsed = 0;
    std::vector<std::unique_ptr<char[]>> fSources;
    size_t fFirstBlockSize = 0;
    size_t fBlockSize = 0; // of the last block; 0 while there is none
    size_t fUsed = 0;
    size_t fLive = 0;
    bool fReleased = false;
};

// The text of a node (prefix, name or raw value). It is either the node's own copy (inline when
// short) or a view of text that outlives the node. Nodes the parser makes refer to the text it reads:
// a copy kept in the document's node memory, or, for a parse whose reader consumes the elements,
// the caller's bytes, lent until the parse ends, when the nodes that stay keep their texts in the
// node memory. A node never moves, so neither does its own copy.
class alignas(8) TVk_XmlText {
public:
    TVk_XmlText() = default;
    ~TVk_XmlText() { freeOwned(); }
    TVk_XmlText(const TVk_XmlText&) = delete;
    TVk_XmlText& operator=(const TVk_XmlText&) = delete;

    std::string_view view() const {
        return fKind == kInline ? std::string_view(fInline.data(), fInlineSize) : std::string_view(fFar.Data, fFar.Size);
    }
    operator std::string_view() const { return view(); }
    bool empty() const { return fKind == kInline ? fInlineSize == 0 : fFar.Size == 0; }
    // Whether the text is a view of the parser's text, which goes when the parse ends.
    bool lent() const { return fKind == kLent; }

    // Makes pText (which may be a part of this text) the text, as a copy of its own.
    void assign(std::string_view pText);
    void append(std::string_view pText);
    // Refers to pText without a copy: lent while the parser's text lasts, or kept for good.
    void refer(std::string_view pText, bool pLent) {
        const uint32_t size = checkedSize(pText.size());
        freeOwned();
        fFar = {pText.data(), size};
        fKind = pLent ? kLent : kKept;
    }

private:
    enum TKind : uint8_t { kInline, kHeap, kLent, kKept };
    static constexpr size_t kInlineRoom = 14;
    // A text of its own longer than the inline room: its capacity, then its characters.
    struct THeapText {
        size_t Capacity;
        char* chars() { return reinterpret_cast<char*>(this + 1); }
    };

    void freeOwned() {
        if (fKind == kHeap)
            freeHeapText(fFar.Data);
    }
    // The heap text whose characters start at pChars.
    static THeapText* heapTextOf(const char* pChars) {
        return reinterpret_cast<THeapText*>(const_cast<char*>(pChars)) - 1;
    }
    static char* newHeapText(size_t pCapacity);
    static void freeHeapText(const char* pChars);
    static uint32_t checkedSize(size_t pSize) {
        if (pSize > UINT32_MAX)
            throwTooLong();
        return static_cast<uint32_t>(pSize);
    }
    [[noreturn]] static void throwTooLong();

    // A short text of its own lies inline; any other is a pointer and a length, packed so that they
    // share the first twelve bytes with the inline room (the text itself is aligned for the pointer).
    struct [[gnu::packed]] TFar {
        const char* Data;
        uint32_t Size;
    };
    union {
        std::array<char, kInlineRoom> fInline{};
        TFar fFar;
    };
    uint8_t fInlineSize = 0;
    TKind fKind = kInline;
};
static_assert(sizeof(TVk_XmlText) == 16);

// Base of all nodes. Nodes come from the heap (plain new) or from a document's arena
// (new (arena) ...); delete gives either back.
class TVk_XmlNode {
public:
    static void* operator new(size_t pSize);
    static void* operator new(size_t pSize, TVk_XmlNodeArena& pArena);
    static void operator delete(void* pNode);
    // Used only when a constructor fails after new (arena).
    static void operator delete(void* pNode, TVk_XmlNodeArena& pArena);

    // Stores the document, parent, prefix and name; the value is empty and closed is false.
    TVk_XmlNode(TVk_XmlDocument* pDocument, TVk_XmlNode* pParent, std::string_view pNamespace, std::string_view pName);
    virtual ~TVk_XmlNode() = default;
    TVk_XmlNode(const TVk_XmlNode&) = delete;
    TVk_XmlNode& operator=(const TVk_XmlNode&) = delete;

    TVk_XmlDocument* document() const { return fDocument; }
    TVk_XmlNode* parent() const { return fParent; }
    void setParent(TVk_XmlNode* pParent) { fParent = pParent; }
    TVk_XmlNodeKind kind() const { return fKind; }
    void setKind(TVk_XmlNodeKind pKind) { fKind = pKind; }
    // Views of the node's texts, valid until the text is changed, and for a node a consuming parse
    // made, until that parse ends.
    std::string_view namespace_() const { return fNamespace; }
    void setNamespace(std::string_view pNamespace) { fNamespace.assign(pNamespace); }
    std::string_view name() const { return fName; }
    void setName(std::string_view pName) { fName.assign(pName); }
    bool closed() const { return fClosed; }
    bool isElement() const { return fIsElement; }
    void setClosed(bool pClosed) { fClosed = pClosed; }

    // The raw value converted by the document's rules.
    virtual TValue value() const;
    // Stores the text form of the typed value, written with the document's format.
    virtual void setValue(const TValue& pValue);
    virtual std::string_view getRawValue() const { return fValue; }
    virtual void setRawValue(std::string_view pValue) { fValue.assign(pValue); }
    // Appends text to the raw value.
    void appendRawValue(std::string_view pValue) { fValue.append(pValue); }
    // "prefix:name", or the name alone without a prefix.
    virtual std::string getQualifiedName() const;
    // Whether the prefix is declared where this node stands.
    virtual bool defined(std::string_view pNamespace) const;
    // Appends the node's XML text to the writer.
    virtual void toStream(TVk_StreamWriter& pStream) const = 0;

    bool equals(std::string_view pNamespace, std::string_view pName) const {
        return fNamespace.view() == pNamespace && fName.view() == pName;
    }

    // Texts the parser lent this node and the nodes under it become texts kept in pArena, before
    // the parser's text goes.
    void keepLentTexts(TVk_XmlNodeArena& pArena);
    // The same, with copies of the node's own, for a node handed out of its tree during a parse.
    void ownLentTexts();

protected:
    TVk_XmlDocument* fDocument;
    TVk_XmlNode* fParent;
    // Set by TVk_XmlElement's constructor: lets AsXmlElement answer without a dynamic_cast, which
    // the parser would otherwise pay for every node.
    bool fIsElement = false;
    TVk_XmlNodeKind fKind = vkDefault;
    bool fClosed = false;
    TVk_XmlText fNamespace;
    TVk_XmlText fName;
    TVk_XmlText fValue;

private:
    friend class TVk_XmlParser;
    // Calls pAction with each text the parser lent this node and the nodes under it.
    template <class TAction>
    void forEachLentText(const TAction& pAction);
    // For the parser: the texts of a node it made are views of its text (lent: the text goes when
    // the parse ends).
    void referTexts(std::string_view pNamespace, std::string_view pName, bool pLent) {
        fNamespace.refer(pNamespace, pLent);
        fName.refer(pName, pLent);
    }
    void referRawValue(std::string_view pValue, bool pLent) { fValue.refer(pValue, pLent); }
};

// Elements and the other element-like nodes (header, doctype, CDATA, comment). Owns its children,
// attributes and namespace declarations. Constructed with an element as parent, it becomes that
// element's last child and is owned by it; allocate such nodes with new.
class TVk_XmlElement : public TVk_XmlNode {
public:
    TVk_XmlElement(TVk_XmlDocument* pDocument, TVk_XmlNode* pParent, std::string_view pNamespace, std::string_view pName);
    ~TVk_XmlElement() override;

    // The child list, attribute table and namespace table; none until first needed.
    const TVk_XmlNodes* nodes() const { return fHasNodes ? &fNodes : nullptr; }
    const TVk_XmlAttributes* attributes() const { return fHasAttributes ? &fAttributes : nullptr; }
    const TVk_XmlNamespaces* namespaces() const { return fNamespaces.get(); }

    // Appends a child and takes ownership; does not set the child's parent.
    virtual void add(TVk_XmlElement* pNode);
    // Takes the child out and destroys it; the child list stays, possibly empty.
    virtual void remove(TVk_XmlElement* pNode);
    // Destroys every child and discards the child list.
    virtual void clear();
    // The first direct child whose local name matches exactly (the prefix is not compared).
    virtual TVk_XmlElement* find(std::string_view pTagname) const;
    // The first direct child of the class or a class derived from it.
    virtual TVk_XmlElement* find(const TVk_XmlNodeClass& pClass) const;

    // Stores the attribute node under its qualified name and takes ownership; a different node
    // already stored under that key is destroyed.
    virtual void addAttribute(TVk_XmlAttribute* pAttr);
    // Writes the value into the attribute stored under pAttr, creating it when absent.
    virtual void addAttribute(const std::string& pAttr, const TValue& pValue);
    void addAttribute(const std::string& pAttr, const std::string& pValue) { addAttribute(pAttr, TValue(pValue)); }
    void addAttribute(const std::string& pAttr, const char* pValue) { addAttribute(pAttr, TValue(pValue)); }
    void addAttribute(const std::string& pAttr, int32_t pValue) { addAttribute(pAttr, TValue(pValue)); }
    void addAttribute(const std::string& pAttr, bool pValue) { addAttribute(pAttr, TValue(pValue)); }
    void addAttribute(const std::string& pAttr, double pValue) { addAttribute(pAttr, TValue(pValue)); }
    void addAttribute(const std::string& pAttr, float pValue) { addAttribute(pAttr, TValue(pValue)); }

    // Typed getters: false and a zero output when the attribute is absent; raise EConvertError when
    // the stored value cannot become the type. The 64-bit float getter answers false for a value
    // that is not a number, leaving the output unchanged.
    virtual bool getAttribute(std::string_view pAttr, TValue& pValue) const;
    virtual bool getAttribute(std::string_view pAttr, std::string& pValue) const;
    virtual bool getAttribute(std::string_view pAttr, int32_t& pValue) const;
    virtual bool getAttribute(std::string_view pAttr, bool& pValue) const;
    virtual bool getAttribute(std::string_view pAttr, double& pValue) const;
    virtual bool getAttribute(std::string_view pAttr, float& pValue) const;

    // Takes the attribute out of the table without destroying it; the caller owns it again.
    virtual void removeAttribute(TVk_XmlAttribute* pAttr);
    // Destroys every attribute and discards the table.
    virtual void clearAttributes();
    // Stores the declaration in the namespace table under its prefix.
    virtual void addNamespace(TVk_XmlNamespace* pNamespace);
    // Takes the declaration out of the namespace table without destroying it.
    virtual void removeNamespace(TVk_XmlNamespace* pNamespace);
    // Destroys every namespace declaration and discards the table.
    virtual void clearNamespaces();

    // The nearest ancestor of the class; stops at the first ancestor that is not an element.
    TVk_XmlElement* searchUpwardsForNode(const TVk_XmlNodeClass& pClass) const;
    // The nearest ancestor with the local name; stops at the first ancestor that is not an element.
    TVk_XmlElement* searchUpwardsForNode(std::string_view pTagName) const;

    // attribute[pIndex]: the converted value as text; empty when absent.
    std::string getAttribute(std::string_view pIndex) const;
    // Stores pValue after converting it (the text 007 is stored as 7).
    void setAttribute(const std::string& pIndex, const std::string& pValue);
    // attribute_raw[pIndex]: the raw value; empty when absent.
    std::string getAttributeRaw(std::string_view pIndex) const;
    // Stores pValue unchanged. A key "p:n" makes an attribute with prefix p and name n.
    void setAttributeRaw(const std::string& pIndex, const std::string& pValue);
    // namespace[pIndex]: the declaration of the prefix, or none.
    TVk_XmlNamespace* getNamespace(std::string_view pIndex) const;

    bool defined(std::string_view pNamespace) const override;
    void toStream(TVk_StreamWriter& pStream) const override;

private:
    TVk_XmlAttribute* attributeNode(std::string_view pKey) const;
    TVk_XmlAttribute* findOrCreateAttribute(const std::string& pIndex);
    void ensureAttributeTable();
    // Takes the node out of both tables and destroys it.
    void destroyAttributeNode(TVk_XmlAttribute* pNode);
    void eraseFromNamespaceTable(const TVk_XmlAttribute* pNode);
    void eraseFromAttributeTable(const TVk_XmlAttribute* pNode);

    // The child list and attribute table live in the element (most elements have one or the other);
    // the flags tell whether they exist. Namespace declarations are rare and kept apart.
    TVk_XmlNodes fNodes;
    TVk_XmlAttributes fAttributes;
    std::unique_ptr<TVk_XmlNamespaces> fNamespaces;
    bool fHasNodes = false;
    bool fHasAttributes = false;
};

// An attribute of an element. Constructed with an element as parent, it registers itself in the
// parent's attribute table, which owns it.
class TVk_XmlAttribute : public TVk_XmlNode {
public:
    TVk_XmlAttribute(TVk_XmlDocument* pDocument, TVk_XmlNode* pParent, std::string_view pNamespace, std::string_view pName);

    bool defined(std::string_view pNamespace) const override;
    void toStream(TVk_StreamWriter& pStream) const override;
};

// A namespace declaration: its name is the declared prefix, its value the namespace name. It is
// registered in the parent's attribute table (under the prefix) and namespace table.
class TVk_XmlNamespace : public TVk_XmlAttribute {
public:
    TVk_XmlNamespace(TVk_XmlDocument* pDocument, TVk_XmlNode* pParent, std::string_view pNamespace, std::string_view pName);

    bool defined(std::string_view pNamespace) const override;
    void toStream(TVk_StreamWriter& pStream) const override;
};

// A new element named pName appended to pParent, which owns it; made in the memory of pParent's
// document when it has one.
TVk_XmlElement* AddXmlElement(TVk_XmlElement* pParent, std::string_view pName);

// The node as an element, or none when it is no element (or none).
inline TVk_XmlElement* AsXmlElement(TVk_XmlNode* pNode) {
    return pNode && pNode->isElement() ? static_cast<TVk_XmlElement*>(pNode) : nullptr;
}

template <class T>
TVk_XmlNodeClass TVk_XmlNodeClass::Of() {
    TVk_XmlNodeClass result;
    result.IsInstance = [](const TVk_XmlNode* pNode) { return dynamic_cast<const T*>(pNode) != nullptr; };
    if constexpr (!std::is_abstract_v<T>) {
        result.Construct = [](TVk_XmlDocument* pDocument, TVk_XmlNode* pParent, const std::string& pNamespace,
                              const std::string& pName) -> TVk_XmlNode* {
            return new T(pDocument, pParent, pNamespace, pName);
        };
    }
    return result;
}

} // namespace tarvane
