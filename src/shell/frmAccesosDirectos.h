#pragma once
// The shortcut panel: a narrow white panel at the left of the main window
// with a picture button for fourteen commands and the staff time clock
// below them; each button runs its command by name, right check included.

#include <QWidget>

#include <vector>

class QToolButton;
class QPushButton;

namespace brv {

class frmAccesosDirectos : public QWidget {
public:
    explicit frmAccesosDirectos(QWidget* padre = nullptr);

    std::vector<QToolButton*> toolAccesos; // in table order; the tag is the button's name
    QPushButton* CmdControlPresencia;

    void on_toolAccesos_clicked(const QString& tag);
    void on_CmdControlPresencia_clicked();
    // Puts the panel at the left edge of the main window's client area.
    void Colocar();
};

} // namespace brv
