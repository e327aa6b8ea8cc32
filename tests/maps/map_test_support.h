#pragma once
// Helpers shared by the map tests: readable typed values in failure messages, the pairs of a map as a
// vector, and XML documents to write maps into and read them from.

#include "maps/maps.h"
#include "xml/document.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace tarvane {

// Found by GoogleTest through argument-dependent lookup.
inline void PrintTo(const TValue& AValue, std::ostream* AOut) {
    *AOut << ValueKindName(AValue.Kind()) << " \"" << AValue.ToString() << "\"";
}

} // namespace tarvane

namespace maps_test {

using namespace tarvane;

template <class TMap> std::vector<typename TMap::TPair> PairsOf(const TMap& AMap) {
    return std::vector<typename TMap::TPair>(AMap.begin(), AMap.end());
}

using TParameterPairs = std::vector<TTarvaneParametersMap::TPair>;
using TLanguagePairs = std::vector<TTarvaneLanguageMap::TPair>;

// A document <?xml ...?><AName/> and its one element, for a map to write into.
struct TXmlTarget {
    std::unique_ptr<TVk_XmlDocument> Document = std::make_unique<TVk_XmlDocument>();
    TVk_XmlElement* Element = nullptr;

    explicit TXmlTarget(const std::string& AName) {
        auto* header = new TVk_XmlElement(Document.get(), nullptr, "", "xml");
        header->setKind(vkDocument);
        Document->setRoot(header);
        Element = new TVk_XmlElement(Document.get(), header, "", AName);
    }
};

// A document loaded from XML text, and its top-level element of the name.
struct TLoadedXml {
    std::unique_ptr<TVk_XmlDocument> Document = std::make_unique<TVk_XmlDocument>();
    TVk_XmlElement* Element = nullptr;

    TLoadedXml(const std::string& AText, const std::string& AName) {
        Document->loadFromString(AText);
        auto* header = dynamic_cast<TVk_XmlElement*>(Document->root());
        Element = header ? header->find(AName) : nullptr;
        EXPECT_NE(Element, nullptr) << "no <" << AName << "> in:\n" << AText;
    }
};

// Saves the target's document as indented text and loads that text into a fresh document.
inline TLoadedXml SaveAndLoad(const TXmlTarget& ATarget) {
    return TLoadedXml(ATarget.Document->saveToString(true), std::string(ATarget.Element->name()));
}

inline const std::string kXmlHeader = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";

} // namespace maps_test
