#pragma once
// TDesignerApplication: the Qt application of the designer. An error that escapes an event handler
// is shown to the user and the application goes on.

#include <QApplication>

namespace tarvane {

class TDesignerApplication : public QApplication {
    Q_OBJECT
public:
    TDesignerApplication(int& argc, char** argv);
    bool notify(QObject* AReceiver, QEvent* AEvent) override;
};

} // namespace tarvane
