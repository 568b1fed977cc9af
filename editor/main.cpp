#include "Form1.h"
#include "QtInteraction.h"

#include <QApplication>

#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Q3V::QtInteraction dialogs;
    std::unique_ptr<Q3V::Form1> window;
    try {
        window = std::make_unique<Q3V::Form1>(dialogs);
    } catch (const Q3V::WelcomeDeclined &) {
        return 0;
    }
    window->show();
    return app.exec();
}
