#pragma once
// The panel of the Cashlogy cash machine on the ticket screen, "Cajón
// Autocobro": its cash-in and change commands and the button that hides it
// again. Hidden until the screen's drawer button shows it; the screen
// handles the two commands.

#include <QFrame>

namespace brv {

class TobrelButton;

class frmCashkeeper : public QFrame {
    Q_OBJECT
public:
    explicit frmCashkeeper(QWidget* padre = nullptr);

    TobrelButton* CmdCKIngresos;
    TobrelButton* CmdCKCambio;
    TobrelButton* TobrelButton1; // "Salir"

public slots:
    void on_TobrelButton1_Click() { hide(); }
};

} // namespace brv
