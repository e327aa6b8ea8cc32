// Elements with many attributes: look-up, replacement of an attribute of the same name, removal and
// the written order behave as for a handful of attributes.

#include "xml/document.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvane {
namespace {

TEST(AttributeTable, ManyAttributesAreFoundReplacedAndRemovedByName) {
    std::string text = "<?xml version=\"1.0\"?><a";
    for (int i = 0; i < 40; ++i)
        text += " n" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    text += " n7=\"again\"/>"; // a second n7 replaces the first in place
    TVk_XmlDocument document;
    document.loadFromString(text);
    auto* a = dynamic_cast<TVk_XmlElement*>(document.root())->find("a");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->attributes()->count(), 40);
    EXPECT_EQ(a->getAttributeRaw("n39"), "39");
    EXPECT_EQ(a->getAttributeRaw("n7"), "again");
    EXPECT_EQ(a->attributes()->find("n40"), nullptr);

    TVk_XmlAttribute* removed = a->attributes()->find("n3");
    a->removeAttribute(removed);
    delete removed; // removing hands the node back to the caller
    EXPECT_EQ(a->attributes()->count(), 39);
    EXPECT_EQ(a->attributes()->find("n3"), nullptr);
    EXPECT_EQ(a->getAttributeRaw("n4"), "4") << "the entries after a removed one are still found";

    a->setAttributeRaw("n3", "back");
    a->setAttributeRaw("n39", "changed");
    EXPECT_EQ(a->attributes()->count(), 40);
    EXPECT_EQ(a->getAttributeRaw("n3"), "back");
    EXPECT_EQ(a->getAttributeRaw("n39"), "changed");

    const std::string saved = document.saveToString(false);
    EXPECT_NE(saved.find(" n2=\"2\" n4=\"4\""), std::string::npos) << saved;
    EXPECT_NE(saved.find(" n7=\"again\" n8=\"8\""), std::string::npos) << saved;
    EXPECT_NE(saved.find(" n39=\"changed\" n3=\"back\" />"), std::string::npos) << saved;
}

} // namespace
} // namespace tarvane
