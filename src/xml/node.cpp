/*
 * Gives XML nodes their memory, storage for their texts, and their tree structure. Each node is
 * preceded by a small header naming the arena it came from, or none for the heap, so one operator
 * delete can return any node to the right place. An arena hands out rounded rooms from growing
 * blocks and recycles freed rooms through free lists kept per size. Elements own their child
 * elements, attributes and namespace declarations; a declaration is listed in both the attribute
 * and the namespace table. Typed values are converted with the document's rules when the node has
 * a document, and with the default format otherwise.
 */
#include "xml/node.h"

#include "platform/exceptions.h"
#include "platform/number_text.h"
#include "xml/document.h"
#include "xml/writer.h"

#include <algorithm>
#include <cstring>

namespace tarvane {

namespace {

// Uses the document's conversion when the node is attached to one, and the default format rules
// when it is not.
TValue NodeStringToValue(const TVk_XmlNode& pNode, std::string_view pData) {
    return pNode.document() ? pNode.document()->StringToValue(pData) : XmlStringToValue(pData, DefaultFormatSettings());
}

const TFormatSettings& NodeFormat(const TVk_XmlNode& pNode) {
    return pNode.document() ? pNode.document()->format() : DefaultFormatSettings();
}

// Splits "prefix:name" at the first ":"; text after a second ":" is dropped.
void SplitQualifiedName(const std::string& pIndex, std::string& pPrefix, std::string& pName) {
    const size_t colon = pIndex.find(':');
    if (colon == std::string::npos) {
        pPrefix.clear();
        pName = pIndex;
        return;
    }
    pPrefix = pIndex.substr(0, colon);
    const size_t second = pIndex.find(':', colon + 1);
    // For "x:y:z" the first colon is at 1 and the second at 3, so the name is substr(2, 1), which
    // is "y".
    pName = pIndex.substr(colon + 1, second == std::string::npos ? std::string::npos : second - colon - 1);
}

} // namespace

// ---- node memory ----
//
// Every node is preceded by a header naming the arena it came from (none for the heap) and the size
// of its room.

namespace {

// Arena is null for a node from the heap. Room is the whole rounded size, header included, that
// the arena must get back.
struct TNodeHeader {
    TVk_XmlNodeArena* Arena;
    size_t Room;
};

// The header takes a full max-alignment unit, so the node that follows it keeps maximal alignment.
// Arena room sizes are multiples of this unit.
constexpr size_t kNodeHeader = alignof(std::max_align_t);
static_assert(sizeof(TNodeHeader) <= kNodeHeader);
// Node and text blocks start at 16 KiB and double up to 4 MiB.
constexpr size_t kFirstArenaBlock = 16 * 1024;
constexpr size_t kLargestArenaBlock = 4 * 1024 * 1024;

// Valid only for pointers returned by this file's operator new, which writes the header exactly
// kNodeHeader bytes before the node.
TNodeHeader& HeaderOf(void* pNode) {
    return *reinterpret_cast<TNodeHeader*>(static_cast<std::byte*>(pNode) - kNodeHeader);
}

// The size of the block after one of pLast bytes (none: 0): blocks double up to a limit, and a
// request larger than that gets a block of its own size.
size_t NextBlockSize(size_t pLast, size_t pNeeded) {
    // pLast 0 gives 16384, 16384 gives 32768, and 4 MiB stays 4 MiB. A request of 5 MiB still gets
    // a 5 MiB block.
    const size_t next = pLast == 0 ? kFirstArenaBlock : std::min(pLast * 2, kLargestArenaBlock);
    return std::max(next, pNeeded);
}

// Where kNodeHeader is 16, sizes 40 and 48 both become 48, so rooms of either request can be
// reused for the other.
size_t RoundUp(size_t pSize) { return (pSize + kNodeHeader - 1) / kNodeHeader * kNodeHeader; }

} // namespace

// Callers pass sizes already rounded, so the index is a whole number of units. Small sizes use the
// fixed array without searching.
inline TVk_XmlNodeArena::TFreeRoom*& TVk_XmlNodeArena::freeListOf(size_t pSize) {
    const size_t index = pSize / kNodeHeader;
    if (index < kIndexedRoomSizes) [[likely]]
        return fSmallFree[index];
    return largeFreeListOf(pSize);
}

// Linear search over the distinct large sizes seen so far; a size seen for the first time gets an
// empty list.
TVk_XmlNodeArena::TFreeRoom*& TVk_XmlNodeArena::largeFreeListOf(size_t pSize) {
    for (TFreeList& list : fFree)
        if (list.Size == pSize)
            return list.First;
    fFree.push_back({pSize, nullptr});
    return fFree.back().First;
}

// Freed rooms of the same rounded size are reused last-in first-out before any new space is cut
// from a block. fLive counts every room handed out, so each allocate must be paired with one
// giveBack. The memory is not zeroed.
void* TVk_XmlNodeArena::allocate(size_t pSize) {
    const size_t size = RoundUp(pSize);
    ++fLive;
    TFreeRoom*& free = freeListOf(size);
    if (free) {
        TFreeRoom* room = free;
        free = room->Next;
        return room;
    }
    // When the room does not fit, the unused tail of the current block is left behind and a larger
    // block is started.
    if (fBlocks.empty() || fUsed + size > fBlockSize) {
        fBlockSize = NextBlockSize(fBlockSize, size);
        fBlocks.push_back(std::make_unique_for_overwrite<std::byte[]>(fBlockSize));
        // The first block's size is remembered so that reset can keep that block and go on from
        // it.
        if (fBlocks.size() == 1)
            fFirstBlockSize = fBlockSize;
        fUsed = 0;
    }
    void* result = fBlocks.back().get() + fUsed;
    fUsed += size;
    return result;
}

// The room given back by the last live node is not put on a list: the arena either deletes itself,
// if release was already called, or resets all its blocks.
void TVk_XmlNodeArena::giveBack(void* pMemory, size_t pSize) {
    if (--fLive == 0) {
        if (fReleased)
            delete this;
        else
            reset();
        return;
    }
    auto* room = static_cast<TFreeRoom*>(pMemory);
    TFreeRoom*& free = freeListOf(RoundUp(pSize));
    room->Next = free;
    free = room;
}

void* AllocateInArena(TVk_XmlNodeArena& pArena, size_t pSize) { return pArena.allocate(pSize); }

void FreeInArena(TVk_XmlNodeArena& pArena, void* pMemory, size_t pSize) { pArena.giveBack(pMemory, pSize); }

// Marks the arena as having no owner. It is deleted now when no node is live, or otherwise by
// giveBack when the last node returns.
void TVk_XmlNodeArena::release() {
    fReleased = true;
    if (fLive == 0)
        delete this;
}

// Copies the text into text blocks that are only appended to. The view stays valid until reset,
// and an empty text takes no storage.
std::string_view TVk_XmlNodeArena::keepText(std::string_view pText) {
    if (pText.empty())
        return {};
    if (fTextBlocks.empty() || fTextUsed + pText.size() > fTextBlockSize) {
        fTextBlockSize = NextBlockSize(fTextBlockSize, pText.size());
        fTextBlocks.push_back(std::make_unique_for_overwrite<char[]>(fTextBlockSize));
        fTextUsed = 0;
    }
    char* room = fTextBlocks.back().get() + fTextUsed;
    std::memcpy(room, pText.data(), pText.size());
    fTextUsed += pText.size();
    return {room, pText.size()};
}

// Keeps a whole source text in a buffer of its own. Older sources are dropped only while no node
// is live, because none can still view them then.
std::string_view TVk_XmlNodeArena::keepSource(std::string_view pText) {
    if (fLive == 0)
        fSources.clear();
    fSources.push_back(std::make_unique_for_overwrite<char[]>(std::max<size_t>(pText.size(), 1)));
    std::memcpy(fSources.back().get(), pText.data(), pText.size());
    return {fSources.back().get(), pText.size()};
}

// Drops every free list and text block but keeps the first node block, so a tree rebuilt after the
// old one is gone reuses that block. Views from keepText become invalid.
void TVk_XmlNodeArena::reset() {
    fFree.clear();
    fSmallFree.fill(nullptr);
    fTextBlocks.clear();
    fTextBlockSize = 0;
    fTextUsed = 0;
    if (fBlocks.empty())
        return;
    fBlocks.resize(1);
    fBlockSize = fFirstBlockSize;
    fUsed = 0;
}

// Kept out of line: inlined, the compiler pairs the header-adjusted pointers wrongly and warns.
[[gnu::noinline]] void* TVk_XmlNode::operator new(size_t pSize) {
    auto* memory = static_cast<std::byte*>(::operator new(kNodeHeader + pSize));
    void* node = memory + kNodeHeader;
    HeaderOf(node) = {nullptr, kNodeHeader + pSize};
    return node;
}

void* TVk_XmlNode::operator new(size_t pSize, TVk_XmlNodeArena& pArena) {
    // pSize 100 with a 16-byte header gives 116, which rounds to 128. That same room size goes
    // back to giveBack on delete.
    const size_t room = RoundUp(kNodeHeader + pSize);
    void* node = static_cast<std::byte*>(pArena.allocate(room)) + kNodeHeader;
    HeaderOf(node) = {&pArena, room};
    return node;
}

// The header is read before the memory is freed. Arena nodes return with the room size used when
// they were allocated, so they land on the matching free list.
[[gnu::noinline]] void TVk_XmlNode::operator delete(void* pNode) {
    if (!pNode)
        return;
    const TNodeHeader header = HeaderOf(pNode);
    void* memory = static_cast<std::byte*>(pNode) - kNodeHeader;
    if (header.Arena)
        header.Arena->giveBack(memory, header.Room);
    else
        ::operator delete(memory);
}

// Runs only when a constructor throws after placement new in an arena. The header already names
// the arena, so the plain delete handles it.
void TVk_XmlNode::operator delete(void* pNode, TVk_XmlNodeArena& /*pArena*/) { operator delete(pNode); }

// A new attribute registered with pParent, in the memory of the document when there is one.
TVk_XmlAttribute* NewAttribute(TVk_XmlDocument* pDocument, TVk_XmlElement* pParent, std::string_view pNamespace,
                               std::string_view pName) {
    if (pDocument)
        return new (pDocument->nodeArena()) TVk_XmlAttribute(pDocument, pParent, pNamespace, pName);
    return new TVk_XmlAttribute(pDocument, pParent, pNamespace, pName);
}

// The element gets no namespace prefix, and its constructor appends it to pParent's children.
TVk_XmlElement* AddXmlElement(TVk_XmlElement* pParent, std::string_view pName) {
    TVk_XmlDocument* document = pParent->document();
    if (document)
        return new (document->nodeArena()) TVk_XmlElement(document, pParent, "", pName);
    return new TVk_XmlElement(document, pParent, "", pName);
}

// ---- TVk_XmlText ----

void TVk_XmlText::throwTooLong() { throw Exception("XML text longer than 4 GB"); }

// One allocation holds the capacity followed by the characters, so heapTextOf can step back from
// the characters to find the capacity.
char* TVk_XmlText::newHeapText(size_t pCapacity) {
    auto* text = static_cast<THeapText*>(::operator new(sizeof(THeapText) + pCapacity));
    text->Capacity = pCapacity;
    return text->chars();
}

void TVk_XmlText::freeHeapText(const char* pChars) { ::operator delete(heapTextOf(pChars)); }

void TVk_XmlText::assign(std::string_view pText) {
    const uint32_t size = checkedSize(pText.size());
    const char* ownedBefore = fKind == kHeap ? fFar.Data : nullptr;
    if (size <= kInlineRoom) {
        // memmove: pText may be this very text. The inline room overlays the pointer to a heap
        // text, which is kept aside and freed once the characters are copied.
        if (size > 0)
            std::memmove(fInline.data(), pText.data(), size);
        fInlineSize = static_cast<uint8_t>(size);
        fKind = kInline;
        if (ownedBefore)
            freeHeapText(ownedBefore);
        return;
    }
    // The existing heap buffer is reused when it is large enough; memmove because pText may view
    // that same buffer.
    if (ownedBefore && size <= heapTextOf(ownedBefore)->Capacity) {
        std::memmove(const_cast<char*>(ownedBefore), pText.data(), size);
        fFar.Size = size;
        return;
    }
    // The new copy is made before the old buffer is freed, since pText may point into it.
    char* room = newHeapText(size);
    std::memcpy(room, pText.data(), size);
    if (ownedBefore)
        freeHeapText(ownedBefore);
    fFar = {room, size};
    fKind = kHeap;
}

void TVk_XmlText::append(std::string_view pText) {
    if (pText.empty())
        return;
    const std::string_view current = view();
    const size_t size = checkedSize(current.size() + pText.size());
    if (fKind == kInline && size <= kInlineRoom) {
        std::memmove(fInline.data() + current.size(), pText.data(), pText.size());
        fInlineSize = static_cast<uint8_t>(size);
        return;
    }
    // A text that is neither heap nor inline counts as capacity 0, so appending to it always
    // copies into a new heap buffer of exactly the size needed.
    const size_t capacity = fKind == kHeap ? heapTextOf(fFar.Data)->Capacity : fKind == kInline ? kInlineRoom : 0;
    if (fKind == kHeap && size <= capacity) {
        std::memmove(const_cast<char*>(fFar.Data) + current.size(), pText.data(), pText.size());
        fFar.Size = static_cast<uint32_t>(size);
        return;
    }
    // Grows by at least half, so that a text put together from many pieces costs linear time.
    char* room = newHeapText(std::max(size, capacity + capacity / 2));
    std::memcpy(room, current.data(), current.size());
    std::memcpy(room + current.size(), pText.data(), pText.size());
    // Freed only after both copies, because current may view the old buffer.
    freeOwned();
    fFar = {room, static_cast<uint32_t>(size)};
    fKind = kHeap;
}

// ---- TVk_XmlNode ----

TVk_XmlNode::TVk_XmlNode(TVk_XmlDocument* pDocument, TVk_XmlNode* pParent, std::string_view pNamespace,
                         std::string_view pName)
    : fDocument(pDocument), fParent(pParent) {
    // Empty names are skipped, so the texts stay empty without taking storage.
    if (!pNamespace.empty())
        fNamespace.assign(pNamespace);
    if (!pName.empty())
        fName.assign(pName);
}

template <class TAction>
void TVk_XmlNode::forEachLentText(const TAction& pAction) {
    for (TVk_XmlText* text : {&fNamespace, &fName, &fValue})
        if (text->lent())
            pAction(*text);
    auto* element = AsXmlElement(this);
    if (!element)
        return;
    // Declarations are in the attribute table too.
    if (element->attributes())
        for (const auto& entry : *element->attributes())
            entry.second->forEachLentText(pAction);
    if (element->nodes())
        for (TVk_XmlElement* child : *element->nodes())
            child->forEachLentText(pAction);
}

void TVk_XmlNode::keepLentTexts(TVk_XmlNodeArena& pArena) {
    // Each lent text is copied into the arena's text blocks and re-pointed there. The nodes then
    // no longer depend on the buffer the texts were lent from, only on arena memory that lasts
    // until the arena resets.
    forEachLentText([&pArena](TVk_XmlText& pText) { pText.refer(pArena.keepText(pText), false); });
}

void TVk_XmlNode::ownLentTexts() {
    // Assigning a text its own view copies it into inline or new heap storage, because a lent text
    // has no heap buffer of its own to reuse.
    forEachLentText([](TVk_XmlText& pText) { pText.assign(pText); });
}

TValue TVk_XmlNode::value() const { return NodeStringToValue(*this, fValue); }

// The stored form is the text XmlValueToString produces in the node's format, not the value
// itself.
void TVk_XmlNode::setValue(const TValue& pValue) { fValue.assign(XmlValueToString(pValue, NodeFormat(*this))); }

// Namespace "ns" and name "item" give "ns:item"; an empty namespace gives "item".
std::string TVk_XmlNode::getQualifiedName() const {
    std::string qualified(fNamespace.view());
    if (!fNamespace.empty())
        qualified += ':';
    qualified += fName.view();
    return qualified;
}

bool TVk_XmlNode::defined(std::string_view pNamespace) const {
    // A node with no parent defines nothing.
    return fParent && fParent->defined(pNamespace);
}

// ---- TVk_XmlElement ----

TVk_XmlElement::TVk_XmlElement(TVk_XmlDocument* pDocument, TVk_XmlNode* pParent, std::string_view pNamespace,
                               std::string_view pName)
    : TVk_XmlNode(pDocument, pParent, pNamespace, pName),
      fNodes(pDocument ? &pDocument->nodeArena() : nullptr),
      fAttributes(pDocument ? &pDocument->nodeArena() : nullptr) {
    // Child and attribute containers draw on the document's arena when there is a document. Only
    // an element parent lists the new element.
    fKind = vkDefault;
    fIsElement = true;
    if (auto* parentElement = AsXmlElement(pParent))
        parentElement->add(this);
}

TVk_XmlElement::~TVk_XmlElement() {
    // Children go first, then attributes with the declarations among them, and then any namespaces
    // still left.
    clear();
    clearAttributes();
    clearNamespaces();
}

// No duplicate check: adding the same node twice lists it twice.
void TVk_XmlElement::add(TVk_XmlElement* pNode) {
    fHasNodes = true;
    if (fNodes.FItems.empty())
        fNodes.FItems.reserve(4); // most elements have a few children: one allocation, not three
    fNodes.FItems.push_back(pNode);
}

// A pointer that is not a child is left alone; a child that is found is unlisted and destroyed.
void TVk_XmlElement::remove(TVk_XmlElement* pNode) {
    if (!fHasNodes)
        return;
    auto& items = fNodes.FItems;
    // Searched from the end: the child removed is most often the one added last.
    const auto it = std::find(items.rbegin(), items.rend(), pNode);
    if (it == items.rend())
        return;
    items.erase(std::next(it).base());
    delete pNode;
}

void TVk_XmlElement::clear() {
    if (!fHasNodes)
        return;
    // Detach the list first so that a child's destructor never sees a half-cleared parent.
    const TVk_XmlNodes::TItems children = std::exchange(fNodes.FItems, TVk_XmlNodes::TItems(fNodes.FItems.get_allocator()));
    fHasNodes = false;
    for (TVk_XmlElement* child : children)
        delete child;
}

// Compares only the local name, so "a:item" and "b:item" both match "item". The first child in
// document order wins.
TVk_XmlElement* TVk_XmlElement::find(std::string_view pTagname) const {
    for (TVk_XmlElement* child : fNodes.FItems)
        if (child->fName.view() == pTagname)
            return child;
    return nullptr;
}

TVk_XmlElement* TVk_XmlElement::find(const TVk_XmlNodeClass& pClass) const {
    for (TVk_XmlElement* child : fNodes.FItems)
        if (pClass.IsInstance(child))
            return child;
    return nullptr;
}

// Only sets the flag; fAttributes already exists and needs no creation.
void TVk_XmlElement::ensureAttributeTable() { fHasAttributes = true; }

void TVk_XmlElement::eraseFromNamespaceTable(const TVk_XmlAttribute* pNode) {
    if (!fNamespaces)
        return;
    fNamespaces->eraseIf([pNode](const auto& entry) { return entry.second == pNode; });
}

void TVk_XmlElement::eraseFromAttributeTable(const TVk_XmlAttribute* pNode) {
    fAttributes.eraseIf([pNode](const auto& entry) { return entry.second == pNode; });
}

void TVk_XmlElement::destroyAttributeNode(TVk_XmlAttribute* pNode) {
    eraseFromAttributeTable(pNode);
    eraseFromNamespaceTable(pNode);
    delete pNode;
}

// An existing attribute under the same key is replaced and destroyed, and also leaves the
// namespace table. Adding the same node again does nothing.
void TVk_XmlElement::addAttribute(TVk_XmlAttribute* pAttr) {
    ensureAttributeTable();
    // The key is the qualified name; without a prefix that is the name itself, no string to build.
    const std::string qualified = pAttr->namespace_().empty() ? std::string() : pAttr->getQualifiedName();
    // Attribute "lang" is keyed "lang"; "xml:lang" is keyed "xml:lang".
    const std::string_view key = pAttr->namespace_().empty() ? pAttr->name() : std::string_view(qualified);
    if (auto* entry = fAttributes.findEntry(key)) {
        TVk_XmlAttribute* previous = entry->second;
        if (previous == pAttr)
            return;
        entry->second = pAttr;
        eraseFromNamespaceTable(previous);
        delete previous;
        return;
    }
    fAttributes.append(key, pAttr);
}

void TVk_XmlElement::addAttribute(const std::string& pAttr, const TValue& pValue) {
    // Looks up by the whole string. A missing attribute is created unprefixed, and its constructor
    // registers it before the value is set.
    ensureAttributeTable();
    TVk_XmlAttribute* node = fAttributes.find(pAttr);
    if (!node)
        node = NewAttribute(fDocument, this, "", pAttr);
    node->setValue(pValue);
}

TVk_XmlAttribute* TVk_XmlElement::attributeNode(std::string_view pKey) const {
    return fAttributes.find(pKey);
}

bool TVk_XmlElement::getAttribute(std::string_view pAttr, TValue& pValue) const {
    const TVk_XmlAttribute* node = attributeNode(pAttr);
    if (!node) {
        pValue = TValue();
        return false;
    }
    pValue = node->value();
    return true;
}

bool TVk_XmlElement::getAttribute(std::string_view pAttr, std::string& pValue) const {
    // Texts come back exactly as stored, so an identifier such as "007" is not read as the number 7.
    const TVk_XmlAttribute* node = attributeNode(pAttr);
    if (!node) {
        pValue.clear();
        return false;
    }
    pValue = node->getRawValue();
    return true;
}

bool TVk_XmlElement::getAttribute(std::string_view pAttr, int32_t& pValue) const {
    const TVk_XmlAttribute* node = attributeNode(pAttr);
    if (!node) {
        pValue = 0;
        return false;
    }
    const TValue value = node->value();
    // A missing attribute returns false with 0. An empty value returns true with 0.
    pValue = value.IsEmpty() ? 0 : value.AsInteger();
    return true;
}

bool TVk_XmlElement::getAttribute(std::string_view pAttr, bool& pValue) const {
    const TVk_XmlAttribute* node = attributeNode(pAttr);
    if (!node) {
        pValue = false;
        return false;
    }
    const TValue value = node->value();
    pValue = value.IsEmpty() ? false : value.AsBoolean();
    return true;
}

bool TVk_XmlElement::getAttribute(std::string_view pAttr, double& pValue) const {
    const TVk_XmlAttribute* node = attributeNode(pAttr);
    if (!node) {
        pValue = 0.0;
        return false;
    }
    const TValue value = node->value();
    // Integers and floats are converted directly. An empty or Boolean value returns false and
    // leaves pValue as it was.
    if (value.IsInteger() || value.IsFloat()) {
        pValue = value.AsExtended();
        return true;
    }
    if (value.Kind() != TValueKind::Text)
        return false;
    // A number written under another locale ("1,5") is read with "." in place of ",".
    const std::string_view text = node->getRawValue();
    const TFormatSettings& format = NodeFormat(*this);
    double number = 0.0;
    if (TryStrToFloat(text, number, format)) {
        pValue = number;
        return true;
    }
    std::string dotted(text);
    // Under a format whose decimal separator is ".", "1,5" fails first and then reads as 1.5 once
    // it becomes "1.5".
    std::replace(dotted.begin(), dotted.end(), ',', '.');
    if (TryStrToFloat(dotted, number, format)) {
        pValue = number;
        return true;
    }
    return false;
}

bool TVk_XmlElement::getAttribute(std::string_view pAttr, float& pValue) const {
    const TVk_XmlAttribute* node = attributeNode(pAttr);
    if (!node) {
        pValue = 0.0f;
        return false;
    }
    const TValue value = node->value();
    // Unlike the 64-bit getter, an empty value here counts as success with 0.
    if (value.IsEmpty()) {
        pValue = 0.0f;
        return true;
    }
    if (value.IsInteger() || value.IsFloat()) {
        pValue = static_cast<float>(value.AsExtended());
        return true;
    }
    // Like the 64-bit getter, read a text as a number before giving up, so that every float this
    // library writes ("3000000000", "1E20") reads back.
    double number = 0.0;
    // Looks the attribute up a second time through the double getter, reusing its locale fallback.
    if (value.Kind() == TValueKind::Text && getAttribute(pAttr, number)) {
        pValue = static_cast<float>(number);
        return true;
    }
    pValue = static_cast<float>(value.AsExtended()); // raises the conversion error
    return true;
}

void TVk_XmlElement::removeAttribute(TVk_XmlAttribute* pAttr) {
    // The node leaves the attribute table but is not destroyed: the caller takes it over.
    if (!fHasAttributes || !pAttr)
        return;
    // Handed back to the caller, the node must not keep views of a parse in progress.
    pAttr->ownLentTexts();
    const std::string key = pAttr->getQualifiedName();
    fAttributes.eraseIf([&key](const auto& entry) { return entry.first == key; });
}

void TVk_XmlElement::clearAttributes() {
    if (!fHasAttributes)
        return;
    // The table is emptied before any node is deleted, so lookups made during destruction find
    // nothing stale.
    const TVk_XmlAttributes::TEntries entries =
        std::exchange(fAttributes.FEntries, TVk_XmlAttributes::TEntries(fAttributes.FEntries.get_allocator()));
    fAttributes.clear();
    fHasAttributes = false;
    for (const auto& entry : entries) {
        // A declaration lives in both tables; it is destroyed here, once, and leaves the other table.
        eraseFromNamespaceTable(entry.second);
        delete entry.second;
    }
}

// A declaration with the same qualified name replaces the earlier entry in this table only. The
// earlier node is not destroyed here and stays in the attribute table.
void TVk_XmlElement::addNamespace(TVk_XmlNamespace* pNamespace) {
    if (!fNamespaces)
        fNamespaces = std::make_unique<TVk_XmlNamespaces>();
    const std::string key = pNamespace->getQualifiedName();
    if (auto* entry = fNamespaces->findEntry(key)) {
        entry->second = pNamespace;
        return;
    }
    fNamespaces->append(key, pNamespace);
}

void TVk_XmlElement::removeNamespace(TVk_XmlNamespace* pNamespace) {
    if (!fNamespaces || !pNamespace)
        return;
    pNamespace->ownLentTexts();
    const std::string key = pNamespace->getQualifiedName();
    fNamespaces->eraseIf([&key](const auto& entry) { return entry.first == key; });
}

void TVk_XmlElement::clearNamespaces() {
    if (!fNamespaces)
        return;
    // Moving the table out means eraseFromNamespaceTable finds no table while the declarations are
    // deleted. Removing each one from the attribute table first stops it from being deleted twice.
    std::unique_ptr<TVk_XmlNamespaces> namespaces = std::move(fNamespaces);
    for (auto& entry : namespaces->FEntries) {
        eraseFromAttributeTable(entry.second);
        delete entry.second;
    }
}

TVk_XmlElement* TVk_XmlElement::searchUpwardsForNode(const TVk_XmlNodeClass& pClass) const {
    // Starts at the parent, not at this element. A non-element ancestor is tested but ends the
    // climb, and since only elements are returned, a match there yields nullptr.
    for (TVk_XmlNode* node = fParent; node;) {
        auto* element = AsXmlElement(node);
        if (pClass.IsInstance(node))
            return element;
        if (!element)
            return nullptr;
        node = element->fParent;
    }
    return nullptr;
}

TVk_XmlElement* TVk_XmlElement::searchUpwardsForNode(std::string_view pTagName) const {
    for (TVk_XmlNode* node = fParent; node;) {
        auto* element = AsXmlElement(node);
        if (node->name() == pTagName)
            return element;
        if (!element)
            return nullptr;
        node = element->fParent;
    }
    return nullptr;
}

std::string TVk_XmlElement::getAttribute(std::string_view pIndex) const {
    const TVk_XmlAttribute* node = attributeNode(pIndex);
    // The text passes through the typed value and back, so it can differ from what is stored.
    // getAttributeRaw returns the stored text.
    return node ? node->value().ToString() : std::string();
}

TVk_XmlAttribute* TVk_XmlElement::findOrCreateAttribute(const std::string& pIndex) {
    ensureAttributeTable();
    // The whole string, prefix included, is the key. Only a new attribute is split into prefix and
    // name, and its constructor files it under the rejoined key.
    if (TVk_XmlAttribute* node = fAttributes.find(pIndex))
        return node;
    std::string prefix, name;
    SplitQualifiedName(pIndex, prefix, name);
    return NewAttribute(fDocument, this, prefix, name);
}

void TVk_XmlElement::setAttribute(const std::string& pIndex, const std::string& pValue) {
    TVk_XmlAttribute* node = findOrCreateAttribute(pIndex);
    // The text is parsed into a typed value and written back, so what gets stored is that value's
    // text form, not necessarily pValue itself.
    node->setValue(NodeStringToValue(*this, pValue));
}

std::string TVk_XmlElement::getAttributeRaw(std::string_view pIndex) const {
    const TVk_XmlAttribute* node = attributeNode(pIndex);
    return node ? std::string(node->getRawValue()) : std::string();
}

void TVk_XmlElement::setAttributeRaw(const std::string& pIndex, const std::string& pValue) {
    findOrCreateAttribute(pIndex)->setRawValue(pValue);
}

TVk_XmlNamespace* TVk_XmlElement::getNamespace(std::string_view pIndex) const {
    return fNamespaces ? fNamespaces->find(pIndex) : nullptr;
}

bool TVk_XmlElement::defined(std::string_view pNamespace) const {
    // Checks this element's own declarations by key, then climbs through its ancestors.
    if (fNamespaces && fNamespaces->find(pNamespace))
        return true;
    return fParent && fParent->defined(pNamespace);
}

// ---- TVk_XmlAttribute ----

TVk_XmlAttribute::TVk_XmlAttribute(TVk_XmlDocument* pDocument, TVk_XmlNode* pParent, std::string_view pNamespace,
                                   std::string_view pName)
    : TVk_XmlNode(pDocument, pParent, pNamespace, pName) {
    fKind = vkAttribute;
    // Registering replaces and destroys any attribute already under the same qualified name.
    if (auto* parentElement = AsXmlElement(pParent))
        parentElement->addAttribute(this);
}

bool TVk_XmlAttribute::defined(std::string_view pNamespace) const {
    return fParent && fParent->defined(pNamespace);
}

// ---- TVk_XmlNamespace ----

TVk_XmlNamespace::TVk_XmlNamespace(TVk_XmlDocument* pDocument, TVk_XmlNode* pParent, std::string_view pNamespace,
                                   std::string_view pName)
    : TVk_XmlAttribute(pDocument, pParent, pNamespace, pName) {
    fKind = vkNamespace;
    // The attribute constructor has already filed this node in the attribute table; this adds it
    // to the namespace table too, which is why clearAttributes and clearNamespaces each remove it
    // from the other table.
    if (auto* parentElement = AsXmlElement(pParent))
        parentElement->addNamespace(this);
}

// A declaration answers for its own name only and does not ask its parent.
bool TVk_XmlNamespace::defined(std::string_view pNamespace) const { return fName.view() == pNamespace; }

} // namespace tarvane
