/*
 * Overrides QApplication::notify so that an exception escaping event delivery is shown in an error
 * dialog and the event reports false, rather than leaving the event loop.
 */
#include "app/designer_application.h"

#include "ui/toolkit/dialogs.h"

#include <exception>

namespace tarvane {

TDesignerApplication::TDesignerApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("Tarvane3D - Inventory Designer");
}

bool TDesignerApplication::notify(QObject* AReceiver, QEvent* AEvent) {
    try {
        return QApplication::notify(AReceiver, AEvent);
    } catch (const std::exception& AError) {
        Dialogs().ShowError(AError.what());
    } catch (...) {
        Dialogs().ShowError("An unknown error occurred.");
    }
    return false;
}

} // namespace tarvane
