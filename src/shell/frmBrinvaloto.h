#pragma once
// The main window: a multiple-document window whose client area holds the
// program's windows and whose status bar carries the message line. It is
// the main form the other windows reach (FormularioPrincipal) and answers
// the logic's requests for its caption and menus (MenusVentanaPrincipal).

#include "core/MenusPrincipales.h"

#include <QMainWindow>

class QMdiArea;

namespace brv {

class frmBrinvaloto : public QMainWindow, public MenusPrincipales {
public:
    // The load: the shared state's start values, then the window installs
    // itself as the main form.
    explicit frmBrinvaloto(QWidget* padre = nullptr);
    ~frmBrinvaloto() override;

    QString Caption() const override;
    void setCaption(const QString& texto) override;
    // A menu (action) or toolbar of that name; error 730 when there is none.
    void setVisibleControl(const QString& nombre, bool visible) override;

    QMdiArea* mdiArea;
};

} // namespace brv
