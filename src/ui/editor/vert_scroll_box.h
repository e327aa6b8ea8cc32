#pragma once
// TVertScrollBox: a vertical scroll box. Its content control is arranged by a dock layout, as wide as
// the box and as high as the controls docked in it (at least as high as the box); it scrolls when they
// are higher than the box.

#include <QScrollArea>

namespace tarvane {

class TVertScrollBox : public QScrollArea {
    Q_OBJECT

public:
    explicit TVertScrollBox(QWidget* AParent = nullptr);

    // The control the scrolled controls are docked in.
    QWidget* Content() const { return FContent; }
    // Sizes the content to the box's width and the height of what is docked in it, now.
    void Realign();

protected:
    void resizeEvent(QResizeEvent* AEvent) override;
    bool viewportEvent(QEvent* AEvent) override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    QWidget* FContent;
};

} // namespace tarvane
