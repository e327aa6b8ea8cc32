#pragma once
// The field editors of the property panel, one small function per kind: each creates its control in
// the panel's container (docked at the top), fills it from a value, tags it, attaches its caption
// label and answers the height it uses. A field editor remembers the value it was built from, so that
// reading it back gives exactly that value while the user has not changed its content.

#include "platform/value.h"

#include <QLabel>
#include <QMargins>
#include <QMetaType>

#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QSpinBox;
class QWidget;

Q_DECLARE_METATYPE(tarvane::TValue)

namespace tarvane {

class TTarvaneInventoryCustomItem;

// ---- tags ----

// The tag text a field editor carries: the property's name, or name "." letter for one component of a
// vector; empty for every other control.
void SetTagString(QWidget* AControl, const std::string& ATag);
std::string TagString(const QWidget* AControl);

// ---- caption labels ----

// A label that sits beside its control in the control's parent: AWidth wide, at the control's left
// edge moved by AMargins.left() (negative: into the space left of the control), as high as the
// control less the top and bottom margins. It follows the control's geometry, visibility and enabled
// state and is destroyed with it.
class TAttachedLabel : public QLabel {
    Q_OBJECT

public:
    TAttachedLabel(QWidget* AControl, const QString& AText, int AWidth, const QMargins& AMargins);

    QWidget* Control() const { return FControl; }
    // Places the label beside its control now.
    void Follow();

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    QWidget* FControl;
    int FWidth;
    QMargins FMargins;
};

// The caption label attached to a control, or none.
TAttachedLabel* CaptionLabelOf(const QWidget* AControl);

// ---- number boxes ----

// A box for whole numbers from -2147483648 to 2147483647.
QSpinBox* MakeIntegerBox(QWidget* AParent);
// A box for fractional numbers from -3.4e38 to 3.4e38 with ADecimals decimal places.
QDoubleSpinBox* MakeFloatBox(QWidget* AParent, int ADecimals);

// ---- field editors ----

// The entries of a reference drop-down list: identifier text and the entry it stands for.
struct TReferenceChoice {
    std::string Text;
    TTarvaneInventoryCustomItem* Entry;
};

// One-line edit box with the value as text; height used 40.
int AddTextEditor(QWidget* AFields, const std::string& AName, const TValue& AValue, bool AWritable);
// Check box whose own text is the name (no separate label), checked when the value is true; 40.
int AddBooleanEditor(QWidget* AFields, const std::string& AName, const TValue& AValue, bool AWritable);
// Drop-down list of the value names in ordinal order, the value's entry selected; 40.
int AddEnumerationEditor(QWidget* AFields, const std::string& AName, const std::vector<std::string>& ANames,
                         const TValue& AValue, bool AWritable);
// Whole-number box showing the value; 40.
int AddIntegerEditor(QWidget* AFields, const std::string& AName, const TValue& AValue, bool AWritable);
// Fractional-number box with 2 decimal places showing the value; 40.
int AddFloatEditor(QWidget* AFields, const std::string& AName, const TValue& AValue, bool AWritable);
// Drop-down list of the choices, the one whose entry is ACurrent selected (none when none matches); 40.
int AddReferenceEditor(QWidget* AFields, const std::string& AName, const std::vector<TReferenceChoice>& AChoices,
                       const TTarvaneInventoryCustomItem* ACurrent, bool AWritable);
// Multi-line memo showing the text list's lines, 128 high; 136.
int AddTextListEditor(QWidget* AFields, const std::string& AName, const TValue& AValue, bool AWritable);
// A borderless container with a caption and one fractional box (4 decimal places) per component of a
// 2D point, 3D point or 3D vector, each box tagged name "." letter; 40.
int AddVectorEditor(QWidget* AFields, const std::string& AName, const TValue& AValue, bool AWritable);

// The letters of the components a vector editor shows for a value: "XY", "XYZ", "XYZW"; empty for
// values it does not show.
std::string VectorComponents(const TValue& AValue);

// ---- reading editors back ----

// The value the editor's content stands for, as a value of the kind of ACurrent (the property's value
// now), for the simple kinds: text, Boolean, enumeration, integers, floats, date-time, text list and
// one component (AComponent) of a vector. While the content is what the editor was built with, that is
// exactly the value it was built from (for a component: the component's value then). None when the
// control does not suit the kind or the kind has no editor.
std::optional<TValue> ReadFieldEditor(const QWidget* AControl, const std::string& AComponent, const TValue& ACurrent);
// The entry selected in a reference drop-down list as it was when the list was built: its address and
// the number its collection gave it (to tell whether it still exists; never dereference it before).
struct TReferenceSelection {
    TTarvaneInventoryCustomItem* Entry = nullptr;
    int ID = -1;
};
// The selection of a reference drop-down list; no entry when nothing is selected.
TReferenceSelection SelectedReference(const QWidget* AControl);

} // namespace tarvane
