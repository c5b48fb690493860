/*
 * Lets the user switch the second document series on or off and writes the choice as the window
 * closes. The constructor builds the controls and loads the stored state; accepting, rejecting and
 * the close box all lead to guardar(), which hands the tick to GuardarModoB. There is no way to
 * leave and discard a changed tick.
 */
#include "shell/frmModoB.h"

#include "core/ventanas/VentanaPrincipal.h"
#include "shell/modModoB.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace brv {

frmModoB::frmModoB(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmModoB"));
    setWindowTitle(QStringLiteral("Documentos serie B"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    chkModoB = new QCheckBox(QStringLiteral("Activar Documentos serie &B"), this);
    chkModoB->setObjectName(QStringLiteral("chkModoB"));
    chkModoB->setStyleSheet(QStringLiteral("QCheckBox { font-size: 14pt; } QCheckBox::indicator { width: 32px; height: 32px; }"));
    chkModoB->setMinimumHeight(48);
    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setToolTip(QStringLiteral("Aceptar los valores marcados y abandona esta ventana"));
    btnAceptar->setMinimumSize(140, 56);
    btnAceptar->setDefault(true);
    connect(btnAceptar, &QPushButton::clicked, this, &frmModoB::on_btnAceptar_clicked);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btnAceptar);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(24, 24, 24, 18);
    capa->addWidget(chkModoB);
    capa->addSpacing(16);
    capa->addLayout(pie);
    setMinimumWidth(420);
    // The load: centred in the main window, ticked only for "Si".
    chkModoB->setChecked(ModoBMarcado());
    // The size must be final before centring, because the centred position depends on it.
    adjustSize();
    CentrarFormulario(this);
}

void frmModoB::on_btnAceptar_clicked() { accept(); }

void frmModoB::guardar()
{
    // The close box gets here twice: closeEvent() calls this first, then QDialog::closeEvent()
    // rejects the visible dialog and so runs done(). The flag is set before the write and not
    // cleared afterwards, so one instance writes once.
    if (guardado_)
        return;
    guardado_ = true;
    GuardarModoB(chkModoB->isChecked());
}

// Every way out stores the switch: "&Aceptar", the close box and Escape.
void frmModoB::done(int resultado)
{
    guardar();
    QDialog::done(resultado);
}

void frmModoB::closeEvent(QCloseEvent* e)
{
    guardar();
    QDialog::closeEvent(e);
}

} // namespace brv
