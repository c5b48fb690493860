/*
 * Builds a bordered panel in one go, a title over a row of three large buttons, and wires just the
 * last of them, which hides the panel again.
 */
#include "pos/ventanas/frmCashkeeper.h"

#include "ui/TobrelButton.h"

#include <QGridLayout>
#include <QLabel>

namespace brv {

frmCashkeeper::frmCashkeeper(QWidget* padre) : QFrame(padre)
{
    setObjectName(QStringLiteral("frmCashkeeper"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    // The rule names the panel's object name because QLabel is a QFrame too: a bare QFrame rule
    // would put the border round the title as well.
    setStyleSheet(QStringLiteral("QFrame#frmCashkeeper { background: rgb(236, 233, 216); border: 2px solid gray; }"));
    auto* titulo = new QLabel(QStringLiteral("Cajón Autocobro"), this);
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    auto boton = [this](const QString& nombre, const QString& texto) {
        auto* b = new TobrelButton(this, nombre);
        b->setObjectName(nombre);
        b->setCaption(texto);
        // Without focus, a tap leaves the keyboard focus where it was on the surrounding screen.
        b->setFocusPolicy(Qt::NoFocus);
        b->setRAISED(true);
        b->setMinimumSize(120, 90);
        return b;
    };
    CmdCKIngresos = boton(QStringLiteral("CmdCKIngresos"), QStringLiteral("Ingresos"));
    CmdCKCambio = boton(QStringLiteral("CmdCKCambio"), QStringLiteral("Cambio"));
    TobrelButton1 = boton(QStringLiteral("TobrelButton1"), QStringLiteral("Salir"));
    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(titulo, 0, 0, 1, 3);
    rejilla->addWidget(CmdCKIngresos, 1, 0);
    rejilla->addWidget(CmdCKCambio, 1, 1);
    rejilla->addWidget(TobrelButton1, 1, 2);
    connect(TobrelButton1, &QPushButton::clicked, this, &frmCashkeeper::on_TobrelButton1_Click);
    // An explicit hide keeps the panel from appearing together with its parent.
    hide();
}

} // namespace brv
