#pragma once
// TVk_XmlDocument: owns a node tree under its root (the xml header), converts between texts and
// typed values, and loads and saves XML text. Also the two XML errors and the node-creation hook.

#include "platform/exceptions.h"
#include "platform/format_settings.h"
#include "platform/stream.h"
#include "platform/value.h"
#include "xml/node.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tarvane {

class TVk_StreamReader;

// Raised for malformed XML text; the message ends with ` ["<file name>" at <position>]`, the
// position counting UTF-16 code units of the decoded text.
class EVk_XmlParseError : public Exception {
public:
    EVk_XmlParseError(const TVk_XmlDocument* pDocument, const TVk_StreamReader* pStream, const std::string& pMessage);
    // pMessage with each "%s" replaced by the next argument.
    static EVk_XmlParseError CreateFmt(const TVk_XmlDocument* pDocument, const TVk_StreamReader* pStream,
                                       const std::string& pMessage, std::initializer_list<std::string> pArgs);
};

// Raised when a tree cannot be written; the message ends with ` ["<file name>" at 0]`.
class EVk_XmlStoringError : public Exception {
public:
    EVk_XmlStoringError(const TVk_XmlDocument* pDocument, const TVk_StreamWriter* pStream,
                        const std::string& pMessage);
    static EVk_XmlStoringError CreateFmt(const TVk_XmlDocument* pDocument, const TVk_StreamWriter* pStream,
                                         const std::string& pMessage, std::initializer_list<std::string> pArgs);
};

// Called by the parser before it constructs a node; a node stored in pNode is used instead of the
// default one, unchanged (the parser neither attaches it nor changes its kind).
using TVk_OnCreateNode =
    std::function<void(TVk_XmlDocument* pSender, TVk_StreamReader* pStream, TVk_XmlNode* pCurrent,
                       const std::string& pNamespace, const std::string& pName, TVk_XmlNodeKind pKind,
                       TVk_XmlNode*& pNode)>;

// Called by the parser each time an element in the tree has been read whole (after its end tag or
// "/>"), with its depth (0 for an element directly under the header). Answering true takes the
// element over: the parser then removes it from its parent and destroys it, so that a reader can
// consume a large document piece by piece instead of holding all of it. Nodes a creation hook
// supplied are not offered.
using TVk_OnElementRead = std::function<bool(TVk_XmlElement* pElement, int pDepth)>;

class TVk_XmlDocument {
public:
    // Elements nested deeper than this are refused by the parser.
    static constexpr int MaxNestingDepth = 1000;

    TVk_XmlDocument();
    virtual ~TVk_XmlDocument();
    TVk_XmlDocument(const TVk_XmlDocument&) = delete;
    TVk_XmlDocument& operator=(const TVk_XmlDocument&) = delete;

    int32_t token_buffer_size() const { return fTokenBufferSize; }
    void setToken_buffer_size(int32_t pSize) { fTokenBufferSize = pSize; }
    const TFormatSettings& format() const { return fFormat; }
    void setFormat(const TFormatSettings& pFormat) { fFormat = pFormat; }
    const std::string& filename() const { return fFilename; }
    void setFilename(std::string pFilename) { fFilename = std::move(pFilename); }
    int32_t node_count() const { return fNodeCount; }
    TVk_XmlNode* root() const { return fRoot.get(); }
    // Takes ownership of the new root; the old root is destroyed.
    void setRoot(TVk_XmlNode* pRoot) { fRoot.reset(pRoot); }
    const TVk_OnCreateNode& onCreateNode() const { return fOnCreateNode; }
    void setOnCreateNode(TVk_OnCreateNode pHook) { fOnCreateNode = std::move(pHook); }
    const TVk_OnElementRead& onElementRead() const { return fOnElementRead; }
    void setOnElementRead(TVk_OnElementRead pHook) { fOnElementRead = std::move(pHook); }

    // Parses XML text into the tree. Nothing is reset first: a header in the text while the document
    // has a root fails with "xml header already exist". Raises EVk_XmlParseError.
    virtual void loadFromStream(TStream* pStream);
    // Parses UTF-8 text; error positions index its UTF-16 form.
    virtual void loadFromString(const std::string& pData);
    virtual void loadFromBytes(const std::string& pData);
    // Sets filename, then loads the file. Raises EFileError when it cannot be opened.
    virtual void loadFromFile(const std::string& pFilename);

    // Writes the root as UTF-8 text at position 0 of the stream; nothing without stream or root.
    virtual void saveToStream(TStream* pStream, bool pBeautify);
    virtual std::string saveToString(bool pBeautify);
    virtual std::string saveToBytes(bool pBeautify);
    // Replaces the file atomically: a failed save leaves an existing file intact.
    virtual void saveToFile(const std::string& pFilename, bool pBeautify);

    // Memory for the document's nodes (new (document.nodeArena()) TVk_XmlElement(...)): the parser
    // puts every node there, and building a large tree there is cheaper than node by node on the
    // heap. Made on first use; given back once the document and all its nodes are gone.
    TVk_XmlNodeArena& nodeArena();

    // Text to typed value: empty, 32-bit integer, 64-bit float, Boolean or text.
    TValue StringToValue(std::string_view pData) const;
    // Typed value to text, with floats in the general 15-digit form of the document's format.
    std::string ValueToString(const TValue& pValue) const;

private:
    friend class TVk_XmlParser;
    void parseBytes(TStream* pStream, std::string_view pBytes);
    void keepParsedTexts();

    int32_t fTokenBufferSize = 16;
    TFormatSettings fFormat;
    std::string fFilename;
    int32_t fNodeCount = 0;
    std::unique_ptr<TVk_XmlNode> fRoot;
    TVk_OnCreateNode fOnCreateNode;
    TVk_OnElementRead fOnElementRead;
    TVk_XmlNodeArena* fArena = nullptr;
};

// The conversion rules of a document, for nodes that have none.
TValue XmlStringToValue(std::string_view pData, const TFormatSettings& pFormat);
std::string XmlValueToString(const TValue& pValue, const TFormatSettings& pFormat);

} // namespace tarvane
