/*
 * Builds the field editors of a property panel and reads them back. Each editor is docked at the
 * top of the fields container, tagged with its property name and given a caption label that
 * follows it. Each editor except the reference list stores the value it was built from and its
 * content right after filling. ReadFieldEditor returns that stored value while the content is
 * unchanged, so an untouched editor gives back the exact original rather than the control's
 * rounding of it. Vector values get one float box per component, tagged "Name.X" and so on.
 * Reference lists keep each choice's address and ID, and SelectedReference returns both.
 */
#include "ui/editor/field_editors.h"

#include "model/custom_item.h"
#include "ui/toolkit/dock_layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvane {

namespace {

// Name of the dynamic Qt property that holds a control's tag string; SetTagString writes it and
// TagString reads it.
constexpr char KTagProperty[] = "tarvaneTag";
// The value a field editor was built from, and its content right after it was filled.
constexpr char KBuiltValueProperty[] = "tarvaneBuiltValue";
constexpr char KBuiltContentProperty[] = "tarvaneBuiltContent";
// Holds the attached caption label as a QObject pointer, which CaptionLabelOf reads back.
constexpr char KCaptionProperty[] = "tarvaneCaptionLabel";
// The identity of the entries of a reference drop-down list.
constexpr int KEntryRole = Qt::UserRole;
// The entry role holds the entry's address as a quintptr; the ID role holds the entry's ID, or -1
// for a choice with no entry.
constexpr int KEntryIDRole = Qt::UserRole + 1;

// Bound of the float boxes, just inside the largest float, so every value in range also fits a
// float.
constexpr double KFloatBound = 3.4e38;
constexpr int KEditorHeight = 32;
const QMargins KEditorMargins(112, 4, 12, 4);
// The caption sits 92 px left of its control and is 92 px wide, so it ends at the control's left
// edge. A control at x 112 gets a caption from 20 to 112, inside the 112 px left margin of
// KEditorMargins.
const QMargins KCaptionMargins(-92, 4, 4, 4);
constexpr int KCaptionWidth = 92;

// Vertical space a docked control takes; a 32 px editor with margins 4 and 4 uses 40.
int HeightUsed(const QWidget* AControl, const QMargins& AMargins) {
    return AControl->height() + AMargins.top() + AMargins.bottom();
}

// The content of an editor as the user sees it, comparable with what it was at build time.
QVariant EditorContent(const QWidget* AControl) {
    // Combo boxes compare by index. Any other kind of control yields an invalid variant, which
    // equals the invalid snapshot, so such a control always counts as untouched.
    if (const auto* edit = qobject_cast<const QLineEdit*>(AControl))
        return edit->text();
    if (const auto* check = qobject_cast<const QCheckBox*>(AControl))
        return check->isChecked();
    if (const auto* combo = qobject_cast<const QComboBox*>(AControl))
        return combo->currentIndex();
    if (const auto* box = qobject_cast<const QSpinBox*>(AControl))
        return box->value();
    if (const auto* box = qobject_cast<const QDoubleSpinBox*>(AControl))
        return box->value();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(AControl))
        return memo->toPlainText();
    return {};
}

// Must run after the editor is filled, because the content snapshot is taken here.
void RememberBuiltValue(QWidget* AControl, const TValue& AValue) {
    AControl->setProperty(KBuiltValueProperty, QVariant::fromValue(AValue));
    AControl->setProperty(KBuiltContentProperty, EditorContent(AControl));
}

// The value the editor was built from while its content is unchanged.
std::optional<TValue> UntouchedValue(const QWidget* AControl) {
    // Editors without a stored value, such as reference lists, are never untouched.
    const QVariant built = AControl->property(KBuiltValueProperty);
    if (!built.isValid() || EditorContent(AControl) != AControl->property(KBuiltContentProperty))
        return std::nullopt;
    return built.value<TValue>();
}

// Docks a field editor in the panel's container with the usual size and margins, tags it, attaches
// its caption label and enables it by the property's writability.
void PlaceFieldEditor(QWidget* AControl, const std::string& AName, bool AWritable, bool ACaption = true,
                      int AHeight = KEditorHeight) {
    // The height is set before docking so that the top dock keeps it.
    AControl->resize(AControl->width(), AHeight);
    Dock(AControl, TAlignLayout::Top, KEditorMargins);
    SetTagString(AControl, AName);
    // Check boxes pass false here because they show the name in their own text.
    if (ACaption)
        new TAttachedLabel(AControl, QString::fromStdString(AName), KCaptionWidth, KCaptionMargins);
    AControl->setEnabled(AWritable);
}

// Clamps before the cast so that out-of-range doubles stay finite; 1e39 becomes the largest float.
float ClampToFloat(double AValue) {
    return static_cast<float>(std::clamp(AValue, -static_cast<double>(std::numeric_limits<float>::max()),
                                         static_cast<double>(std::numeric_limits<float>::max())));
}

// std::round rounds halves away from zero, and the result is held to the int32 range: 2.5 gives 3,
// -2.5 gives -3, and 3e9 gives 2147483647.
int32_t RoundToInt32(double AValue) {
    return static_cast<int32_t>(std::clamp(std::round(AValue), -2147483648.0, 2147483647.0));
}

// The component named by the letter, as a float, of a value the vector editor shows.
std::optional<double> Component(const TValue& AValue, char ALetter) {
    // A letter the kind lacks, such as 'Z' of a Point, gives none. The vector editor then shows 0
    // for it.
    switch (AValue.Kind()) {
    case TValueKind::Point: {
        const TPoint& p = AValue.AsRecord<TPoint>();
        return ALetter == 'X' ? std::optional<double>(p.X) : ALetter == 'Y' ? std::optional<double>(p.Y) : std::nullopt;
    }
    case TValueKind::PointF: {
        const TPointF& p = AValue.AsRecord<TPointF>();
        return ALetter == 'X' ? std::optional<double>(p.X) : ALetter == 'Y' ? std::optional<double>(p.Y) : std::nullopt;
    }
    case TValueKind::Point3D: {
        const TPoint3D& p = AValue.AsRecord<TPoint3D>();
        switch (ALetter) {
        case 'X':
            return p.X;
        case 'Y':
            return p.Y;
        case 'Z':
            return p.Z;
        default:
            return std::nullopt;
        }
    }
    case TValueKind::Vector3D: {
        const TVector3D& v = AValue.AsRecord<TVector3D>();
        switch (ALetter) {
        case 'X':
            return v.X;
        case 'Y':
            return v.Y;
        case 'Z':
            return v.Z;
        case 'W':
            return v.W;
        default:
            return std::nullopt;
        }
    }
    default:
        return std::nullopt;
    }
}

// The value with the component named by the letter replaced; other letters leave it unchanged.
TValue WithComponent(const TValue& AValue, char ALetter, double AComponent) {
    // Float kinds take f. Point takes the rounded integer instead, so an X of 3.6 becomes 4 in a
    // Point and 3.6f in a PointF.
    const float f = ClampToFloat(AComponent);
    switch (AValue.Kind()) {
    case TValueKind::Point: {
        TPoint p = AValue.AsRecord<TPoint>();
        if (ALetter == 'X')
            p.X = RoundToInt32(AComponent);
        else if (ALetter == 'Y')
            p.Y = RoundToInt32(AComponent);
        return p;
    }
    case TValueKind::PointF: {
        TPointF p = AValue.AsRecord<TPointF>();
        if (ALetter == 'X')
            p.X = f;
        else if (ALetter == 'Y')
            p.Y = f;
        return p;
    }
    case TValueKind::Point3D: {
        TPoint3D p = AValue.AsRecord<TPoint3D>();
        if (ALetter == 'X')
            p.X = f;
        else if (ALetter == 'Y')
            p.Y = f;
        else if (ALetter == 'Z')
            p.Z = f;
        return p;
    }
    case TValueKind::Vector3D: {
        TVector3D v = AValue.AsRecord<TVector3D>();
        if (ALetter == 'X')
            v.X = f;
        else if (ALetter == 'Y')
            v.Y = f;
        else if (ALetter == 'Z')
            v.Z = f;
        else if (ALetter == 'W')
            v.W = f;
        return v;
    }
    // Values of any other kind come back unchanged.
    default:
        return AValue;
    }
}

// An empty list gives an empty text. Lines are joined with '\n', which ReadFieldEditor splits on.
QString JoinLines(const TTextList& ALines) {
    QStringList lines;
    for (const std::string& line : ALines)
        lines << QString::fromStdString(line);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// ---- tags ----

void SetTagString(QWidget* AControl, const std::string& ATag) {
    AControl->setProperty(KTagProperty, QString::fromStdString(ATag));
}

// A null control, or a control without a tag, gives an empty string.
std::string TagString(const QWidget* AControl) {
    return AControl ? AControl->property(KTagProperty).toString().toStdString() : std::string();
}

// ---- caption labels ----

TAttachedLabel::TAttachedLabel(QWidget* AControl, const QString& AText, int AWidth, const QMargins& AMargins)
    : QLabel(AText, AControl->parentWidget()), FControl(AControl), FWidth(AWidth), FMargins(AMargins) {
    // Registers the label on its control so that CaptionLabelOf can find it from the control.
    FControl->setProperty(KCaptionProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    // The filter lets the label track the control's moves, resizes, visibility and enabled state.
    FControl->installEventFilter(this);
    // The label belongs to its control: it goes when the control goes.
    connect(FControl, &QObject::destroyed, this, [this] {
        FControl = nullptr;
        delete this;
    });
    // Copies the control's current state, since changes made before the filter was installed were
    // not seen.
    setEnabled(FControl->isEnabled());
    setVisible(!FControl->isHidden());
    Follow();
}

// Keeps the label at the control's top-left corner plus the margins, and its height at the
// control's height minus the vertical margins, never below 0.
void TAttachedLabel::Follow() {
    if (!FControl)
        return;
    const QRect rect = FControl->geometry();
    setGeometry(rect.left() + FMargins.left(), rect.top() + FMargins.top(), FWidth,
                std::max(0, rect.height() - FMargins.top() - FMargins.bottom()));
}

// Mirrors the control's explicit show and hide. The base class result is returned, so the label
// never swallows the control's events.
bool TAttachedLabel::eventFilter(QObject* AWatched, QEvent* AEvent) {
    if (AWatched == FControl) {
        switch (AEvent->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            Follow();
            break;
        case QEvent::ShowToParent:
            show();
            break;
        case QEvent::HideToParent:
            hide();
            break;
        case QEvent::EnabledChange:
            setEnabled(FControl->isEnabled());
            break;
        default:
            break;
        }
    }
    return QLabel::eventFilter(AWatched, AEvent);
}

// Null for a null control or one without a caption, such as a check box.
TAttachedLabel* CaptionLabelOf(const QWidget* AControl) {
    return AControl ? qobject_cast<TAttachedLabel*>(AControl->property(KCaptionProperty).value<QObject*>()) : nullptr;
}

// ---- number boxes ----

QSpinBox* MakeIntegerBox(QWidget* AParent) {
    // Opens the full int32 range, replacing QSpinBox's default range of 0 to 99.
    auto* box = new QSpinBox(AParent);
    box->setRange(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    return box;
}

// Field editors use 2 decimals and vector components use 4.
QDoubleSpinBox* MakeFloatBox(QWidget* AParent, int ADecimals) {
    auto* box = new QDoubleSpinBox(AParent);
    box->setDecimals(ADecimals);
    // Negative values and 0 are values like any other.
    box->setRange(-KFloatBound, KFloatBound);
    return box;
}

// ---- field editors ----

int AddTextEditor(QWidget* AFields, const std::string& AName, const TValue& AValue, bool AWritable) {
    auto* edit = new QLineEdit(AFields);
    edit->setText(QString::fromStdString(AValue.ToString()));
    // Shows the start of a long text rather than its end.
    edit->setCursorPosition(0);
    RememberBuiltValue(edit, AValue);
    PlaceFieldEditor(edit, AName, AWritable);
    return HeightUsed(edit, KEditorMargins);
}

int AddBooleanEditor(QWidget* AFields, const std::string& AName, const TValue& AValue, bool AWritable) {
    auto* check = new QCheckBox(QString::fromStdString(AName), AFields);
    // A value that is not boolean leaves the box unchecked.
    check->setChecked(AValue.Kind() == TValueKind::Boolean && AValue.AsBoolean());
    RememberBuiltValue(check, AValue);
    PlaceFieldEditor(check, AName, AWritable, false);
    return HeightUsed(check, KEditorMargins);
}

int AddEnumerationEditor(QWidget* AFields, const std::string& AName, const std::vector<std::string>& ANames,
                         const TValue& AValue, bool AWritable) {
    auto* combo = new QComboBox(AFields);
    for (const std::string& name : ANames)
        combo->addItem(QString::fromStdString(name));
    // With -1, or a name not in the list, nothing is selected. Reading then gives none unless the
    // editor is untouched.
    int selected = -1;
    if (AValue.Kind() == TValueKind::Enumeration) {
        // The entry at the value's ordinal; a list that does not hold all names finds it by name.
        const TEnumValue& value = AValue.AsEnum();
        const QString name = QString::fromStdString(value.Name);
        // With names A, B, C and a value of ordinal 5 named "B", the ordinal is out of range, so
        // findText selects 1.
        if (value.Ordinal >= 0 && value.Ordinal < combo->count() && combo->itemText(value.Ordinal) == name)
            selected = value.Ordinal;
        else
            selected = combo->findText(name);
    }
    combo->setCurrentIndex(selected);
    RememberBuiltValue(combo, AValue);
    PlaceFieldEditor(combo, AName, AWritable);
    return HeightUsed(combo, KEditorMargins);
}

int AddIntegerEditor(QWidget* AFields, const std::string& AName, const TValue& AValue, bool AWritable) {
    QSpinBox* box = MakeIntegerBox(AFields);
    // Values beyond the box's range are held at the nearest bound.
    box->setValue(RoundToInt32(AValue.AsExtended()));
    RememberBuiltValue(box, AValue);
    PlaceFieldEditor(box, AName, AWritable);
    return HeightUsed(box, KEditorMargins);
}

int AddFloatEditor(QWidget* AFields, const std::string& AName, const TValue& AValue, bool AWritable) {
    QDoubleSpinBox* box = MakeFloatBox(AFields, 2);
    box->setValue(AValue.AsExtended());
    RememberBuiltValue(box, AValue);
    PlaceFieldEditor(box, AName, AWritable);
    return HeightUsed(box, KEditorMargins);
}

// Stores no built value; it is read with SelectedReference, not ReadFieldEditor.
int AddReferenceEditor(QWidget* AFields, const std::string& AName, const std::vector<TReferenceChoice>& AChoices,
                       const TTarvaneInventoryCustomItem* ACurrent, bool AWritable) {
    auto* combo = new QComboBox(AFields);
    int selected = -1;
    for (const TReferenceChoice& choice : AChoices) {
        // The first choice matching a non-null current entry is selected; a null current entry
        // selects nothing, even if a choice has no entry.
        if (choice.Entry == ACurrent && ACurrent && selected < 0)
            selected = combo->count();
        combo->addItem(QString::fromStdString(choice.Text),
                       QVariant::fromValue(reinterpret_cast<quintptr>(choice.Entry)));
        combo->setItemData(combo->count() - 1, choice.Entry ? choice.Entry->ID() : -1, KEntryIDRole);
    }
    combo->setCurrentIndex(selected);
    PlaceFieldEditor(combo, AName, AWritable);
    return HeightUsed(combo, KEditorMargins);
}

int AddTextListEditor(QWidget* AFields, const std::string& AName, const TValue& AValue, bool AWritable) {
    auto* memo = new QPlainTextEdit(AFields);
    memo->setPlainText(JoinLines(AValue.AsTextList()));
    RememberBuiltValue(memo, AValue);
    // A text list gets a 128 px memo instead of the usual 32 px.
    PlaceFieldEditor(memo, AName, AWritable, true, 128);
    return HeightUsed(memo, KEditorMargins);
}

// An empty string for other kinds means the vector editor builds no boxes.
std::string VectorComponents(const TValue& AValue) {
    switch (AValue.Kind()) {
    case TValueKind::Point:
    case TValueKind::PointF:
        return "XY";
    case TValueKind::Point3D:
        return "XYZ";
    case TValueKind::Vector3D:
        return "XYZW";
    default:
        return {};
    }
}

// The container itself is neither tagged nor captioned. Its plain label, 72 px wide, docks at the
// far left, and each component box docks left after it in the order X, Y, Z, W. Only the boxes
// follow AWritable.
int AddVectorEditor(QWidget* AFields, const std::string& AName, const TValue& AValue, bool AWritable) {
    const QMargins containerMargins(12, 4, 12, 4);
    auto* container = new QWidget(AFields);
    container->resize(container->width(), KEditorHeight);
    Dock(container, TAlignLayout::Top, containerMargins);
    auto* caption = new QLabel(QString::fromStdString(AName), container);
    caption->resize(72, caption->height());
    Dock(caption, TAlignLayout::MostLeft, Margins(4));
    for (char letter : VectorComponents(AValue)) {
        QDoubleSpinBox* box = MakeFloatBox(container, 4);
        box->setButtonSymbols(QAbstractSpinBox::NoButtons);
        box->resize(44, box->height());
        Dock(box, TAlignLayout::Left, QMargins(12, 0, 4, 0));
        box->setValue(Component(AValue, letter).value_or(0.0));
        // An untouched box gives back the component it showed, not the box's rounding of it.
        RememberBuiltValue(box, TValue(Component(AValue, letter).value_or(0.0)));
        // A property "Pos" yields the tags "Pos.X" and "Pos.Y".
        SetTagString(box, AName + "." + letter);
        // A 12 px letter label placed inside the box's 12 px left margin.
        new TAttachedLabel(box, QString(QLatin1Char(letter)), 12, QMargins(-12, 0, 0, 0));
        box->setEnabled(AWritable);
    }
    return HeightUsed(container, containerMargins);
}

// ---- reading editors back ----

std::optional<TValue> ReadFieldEditor(const QWidget* AControl, const std::string& AComponent, const TValue& ACurrent) {
    // A component read requires a float box and a one-letter component; otherwise the current
    // value is returned unchanged. With a current PointF(1, 2) and the Y box edited to 5, the
    // result is PointF(1, 5).
    if (!AComponent.empty()) {
        const auto* box = qobject_cast<const QDoubleSpinBox*>(AControl);
        if (!box || AComponent.size() != 1)
            return ACurrent;
        const std::optional<TValue> untouched = UntouchedValue(AControl);
        // An untouched box gives the exact component, for example 1.23456 rather than the 1.2346
        // it displays.
        const double component = untouched ? untouched->AsExtended() : box->value();
        return WithComponent(ACurrent, AComponent[0], component);
    }
    const std::optional<TValue> untouched = UntouchedValue(AControl);
    // The built value is used only while the property still has the same kind; otherwise the
    // content is converted by the current kind.
    if (untouched && untouched->Kind() == ACurrent.Kind())
        return untouched;
    switch (ACurrent.Kind()) {
    case TValueKind::Integer:
    case TValueKind::Int64:
        // Int64 properties are read from the same 32-bit box.
        if (const auto* box = qobject_cast<const QSpinBox*>(AControl))
            return ACurrent.Kind() == TValueKind::Integer ? TValue(static_cast<int32_t>(box->value()))
                                                          : TValue(static_cast<int64_t>(box->value()));
        return std::nullopt;
    case TValueKind::Single:
    case TValueKind::Double:
    case TValueKind::DateTime:
        if (const auto* box = qobject_cast<const QDoubleSpinBox*>(AControl)) {
            if (ACurrent.Kind() == TValueKind::Single)
                return TValue(ClampToFloat(box->value()));
            if (ACurrent.Kind() == TValueKind::Double)
                return TValue(box->value());
            // The box's number becomes the TDateTime's value.
            return TValue(TDateTime{box->value()});
        }
        return std::nullopt;
    case TValueKind::Text:
        if (const auto* edit = qobject_cast<const QLineEdit*>(AControl))
            return TValue(edit->text().toStdString());
        return std::nullopt;
    case TValueKind::Boolean:
        if (const auto* check = qobject_cast<const QCheckBox*>(AControl))
            return TValue(check->isChecked());
        return std::nullopt;
    case TValueKind::Enumeration:
        if (const auto* combo = qobject_cast<const QComboBox*>(AControl)) {
            // With no entry selected there is no value to write.
            if (combo->currentIndex() < 0)
                return std::nullopt;
            // Starts from the current enumeration value so that its other fields are kept.
            TEnumValue value = ACurrent.AsEnum();
            value.Ordinal = combo->currentIndex();
            value.Name = combo->currentText().toStdString();
            return TValue(value);
        }
        return std::nullopt;
    case TValueKind::TextList:
        if (const auto* memo = qobject_cast<const QPlainTextEdit*>(AControl)) {
            TTextList lines;
            for (const QString& line : memo->toPlainText().split(QLatin1Char('\n')))
                lines.push_back(line.toStdString());
            // Splitting an empty text gives one empty line, so an empty memo is made an empty
            // list.
            if (memo->toPlainText().isEmpty())
                lines.clear();
            return TValue(lines);
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// A control that is not a combo box, or a combo with nothing selected, gives the default
// selection. Otherwise the stored address and ID are returned as they are; the address is not
// dereferenced here.
TReferenceSelection SelectedReference(const QWidget* AControl) {
    const auto* combo = qobject_cast<const QComboBox*>(AControl);
    if (!combo || combo->currentIndex() < 0)
        return {};
    return {reinterpret_cast<TTarvaneInventoryCustomItem*>(combo->currentData(KEntryRole).value<quintptr>()),
            combo->currentData(KEntryIDRole).toInt()};
}

} // namespace tarvane
