// The designer's start: the application, the Qt timer scheduler for manufacturing, the default look
// of the sandbox display, the main window, and the one shared ingredient dialog.
//
// Usage: tarvane-designer [inventory.iff] [--sandbox] [--screenshot picture.png]
// An inventory file is opened at start. --sandbox starts on the Sandbox tab. --screenshot saves a
// picture of the screen once the window is shown and quits (scripts/screenshot.sh uses it under Xvfb).

#include "app/designer_application.h"
#include "app/main_window.h"
#include "ui/editor/ingredient_add_dialog.h"
#include "ui/sandbox/simple_controls.h"
#include "ui/toolkit/qt_timer_scheduler.h"

#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>

#include <iostream>

int main(int argc, char** argv) {
    tarvane::TDesignerApplication application(argc, argv);
    tarvane::TQtTimerScheduler scheduler;
    tarvane::TTimerSchedulerInstallation installation(&scheduler);
    tarvane::RegisterSimpleInventoryControls();

    tarvane::TForm1 form;
    tarvane::CreateInventoryIngredientAddDialog(&form);

    QString inventoryFile;
    QString screenshotFile;
    bool sandbox = false;
    const QStringList arguments = application.arguments();
    for (int i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--screenshot" && i + 1 < arguments.size())
            screenshotFile = arguments[++i];
        else if (arguments[i] == "--sandbox")
            sandbox = true;
        else
            inventoryFile = arguments[i];
    }
    if (!inventoryFile.isEmpty())
        form.OpenFile(inventoryFile.toStdString());
    form.show();
    if (sandbox)
        form.TabControl1->setCurrentWidget(form.TbItm_Sandbox);

    if (!screenshotFile.isEmpty()) {
        QTimer::singleShot(1500, &form, [&] {
            const QPixmap picture = form.screen()->grabWindow(0, form.frameGeometry().x(), form.frameGeometry().y(),
                                                              form.frameGeometry().width(),
                                                              form.frameGeometry().height());
            if (!picture.save(screenshotFile))
                std::cerr << "Could not save the screenshot to " << screenshotFile.toStdString() << '\n';
            application.quit();
        });
    }
    return application.exec();
}
