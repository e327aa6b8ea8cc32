#pragma once
// TImageControl: shows one picture, scaled to fit the control with its proportions kept and centred.

#include <QPixmap>
#include <QWidget>

namespace tarvane {

class TImageControl : public QWidget {
    Q_OBJECT

public:
    explicit TImageControl(QWidget* AParent = nullptr);

    // The picture shown; a null pixmap shows nothing.
    const QPixmap& Bitmap() const { return FBitmap; }
    void SetBitmap(const QPixmap& AValue);

protected:
    void paintEvent(QPaintEvent* AEvent) override;

private:
    QPixmap FBitmap;
};

} // namespace tarvane
