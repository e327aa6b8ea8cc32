#pragma once
// An editor frame on a shown host window over an inventory of its own, with scripted dialogs, and the
// ways a user reaches it: selecting tree nodes, the pop-up menu's commands, double-clicks and the
// Edit tab's buttons.

#include "model/inventory.h"
#include "ui/editor/editor_frame.h"
#include "ui/editor/field_editors.h"
#include "ui/toolkit/scripted_dialogs.h"
#include "ui/toolkit/shapes.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <memory>
#include <string>
#include <vector>

namespace tarvane::testing {

class EditorFrameFixture : public ::testing::Test {
protected:
    EditorFrameFixture() : FHost(std::make_unique<QWidget>()) {
        FHost->resize(800, 1200);
        FFrame = new TInventoryEditorFrame(FHost.get());
        FFrame->SetOnModified([this] { ++FModified; });
        FHost->show();
    }

    // The first node with that text, or none.
    QTreeWidgetItem* Node(const std::string& AText) const {
        const QList<QTreeWidgetItem*> found =
            FFrame->TreeView()->findItems(QString::fromStdString(AText), Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    // The node of an entry, as the tree writes it.
    QTreeWidgetItem* NodeOf(const TTarvaneInventoryCustomItem* AEntry) const {
        return Node(AEntry->Id() + " (" + AEntry->ClassName() + ")");
    }
    void Select(QTreeWidgetItem* ANode) const {
        ASSERT_NE(ANode, nullptr);
        FFrame->TreeView()->setCurrentItem(ANode);
    }
    void Add(QTreeWidgetItem* ANode) const {
        Select(ANode);
        FFrame->MenuAdd()->trigger();
    }
    void Remove(QTreeWidgetItem* ANode) const {
        Select(ANode);
        FFrame->MenuRemove()->trigger();
    }
    void DoubleClick(QTreeWidgetItem* ANode) const {
        ASSERT_NE(ANode, nullptr);
        FFrame->TabControl()->setCurrentWidget(FFrame->TbItm_TreeView());
        QTreeWidget* tree = FFrame->TreeView();
        const QPoint center = tree->visualItemRect(ANode).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, center);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, center);
    }
    void ClickApply() const { QTest::mouseClick(FFrame->Btn_Apply(), Qt::LeftButton); }
    void ClickDelete() const { QTest::mouseClick(FFrame->Btn_Remove(), Qt::LeftButton); }
    QWidget* ActiveTab() const { return FFrame->TabControl()->currentWidget(); }

    // The field editors of the Edit tab in panel order: the tagged controls of FGrp_Fields and of the
    // containers in it.
    std::vector<QWidget*> FieldEditors() const {
        std::vector<QWidget*> editors;
        for (QWidget* control : FFrame->Grp_Fields()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!TagString(control).empty()) {
                editors.push_back(control);
                continue;
            }
            for (QWidget* inner : control->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (!TagString(inner).empty())
                    editors.push_back(inner);
        }
        return editors;
    }
    std::vector<std::string> FieldTags() const {
        std::vector<std::string> tags;
        for (QWidget* editor : FieldEditors())
            tags.push_back(TagString(editor));
        return tags;
    }
    // The field editor with that tag, as a control of class T; fails the test when there is none.
    template <class T> T* Editor(const std::string& ATag) const {
        for (QWidget* editor : FieldEditors())
            if (TagString(editor) == ATag) {
                T* control = qobject_cast<T*>(editor);
                EXPECT_NE(control, nullptr) << ATag << " is a " << editor->metaObject()->className();
                return control;
            }
        ADD_FAILURE() << "no field editor " << ATag;
        return nullptr;
    }

    TScriptedDialogs FDialogs;
    TTarvaneInventory FInventory;
    std::unique_ptr<QWidget> FHost;
    TInventoryEditorFrame* FFrame;
    int FModified = 0;
};

} // namespace tarvane::testing
