/*
 * Builds the dialog for one receipt's account and, on accepting, checks the control digits and
 * writes the four parts through CambiarCuentaRecibo. The caller sets Recibo and the boxes between
 * construction and exec, because the slot reads them when the button is pressed. Only a write that
 * succeeds reaches accept; wrong digits or a failed write return early and leave the dialog open.
 */
#include "treasury/ventanas/frmCambioCuenta.h"

#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/modErrores.h"
#include "core/ventanas/Teclado.h"
#include "platform/settings/Configuracion.h"
#include "treasury/CuentaBancaria.h"
#include "treasury/Remesa.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brv {

frmCambioCuenta::frmCambioCuenta(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmCambioCuenta"));
    setWindowTitle(QStringLiteral("Cambio de número de cuenta"));
    auto* principal = new QVBoxLayout(this);
    auto* marco = new QGroupBox(QStringLiteral("&Datos Bancarios"), this);
    marco->setObjectName(QStringLiteral("frmDatosBancariosFila"));
    auto* g = new QGridLayout(marco);
    // Holding the address of each member lets one loop create the box, set its limits and store it
    // through *control.
    const std::tuple<QLineEdit**, const char*, const char*, int> campos[] = {
        {&txtEntidadFila, "txtEntidadFila", "Entidad", 4},
        {&txtSucursalFila, "txtSucursalFila", "Sucursal", 4},
        {&txtDCFila, "txtDCFila", "DC", 2},
        {&txtCuentaFila, "txtCuentaFila", "Cuenta", 10},
    };
    int columna = 0;
    for (const auto& [control, nombre, titulo, largo] : campos) {
        auto* t = new QLineEdit(marco);
        t->setObjectName(QString::fromLatin1(nombre));
        t->setMaxLength(largo);
        t->setPlaceholderText(QString(largo, QLatin1Char('0')));
        t->setMinimumHeight(40);
        // The width follows the number of digits: the ten of the account give 160 pixels, the two
        // of DC give 48.
        t->setMinimumWidth(largo * 14 + 20);
        InstalarFiltroCampo(t, TipoCampo::Numerico);
        auto* eti = new QLabel(QString::fromLatin1(titulo), marco);
        eti->setBuddy(t);
        g->addWidget(eti, 0, columna);
        g->addWidget(t, 1, columna++);
        *control = t;
    }
    principal->addWidget(marco);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    for (QPushButton* b : {btnAceptar, btnCancelar}) {
        b->setMinimumSize(110, 48);
        botones->addWidget(b);
    }
    btnAceptar->setDefault(true);
    principal->addLayout(botones);
    connect(btnAceptar, &QPushButton::clicked, this, &frmCambioCuenta::on_btnAceptar_clicked);
    // Cancelling goes straight to reject, so the slot that writes does not run.
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void frmCambioCuenta::on_btnAceptar_clicked()
{
    // Checked as the bank reads it, parts padded with zeros; written as typed.
    const CuentaBancaria cuenta{txtEntidadFila->text().rightJustified(4, QLatin1Char('0')),
                                txtSucursalFila->text().rightJustified(4, QLatin1Char('0')), txtDCFila->text(),
                                txtCuentaFila->text().rightJustified(10, QLatin1Char('0'))};
    // The copy being checked holds "49" as "0049", while DC goes in unpadded, as typed.
    // ComprobarDC counts as on for the exact text "Si" alone.
    const RevisionDigitosControl r = RevisarDigitosControl(
        cuenta, LeerConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ComprobarDC")) == QLatin1String("Si"));
    if (r.error) {
        // Typed digits that differ are told, never replaced: the user corrects them.
        Mensaje(kErrorDigitoControl, Botones::Aceptar, Icono::Critico, windowTitle());
        txtDCFila->setFocus();
        return;
    }
    // Digits supplied by the check go into the box first, because the write below reads DC from
    // there.
    if (!r.escribir.isEmpty())
        txtDCFila->setText(r.escribir);
    try {
        CambiarCuentaRecibo(BaseDatosEmpresaAbierta, Recibo, txtEntidadFila->text(), txtSucursalFila->text(),
                            txtDCFila->text(), txtCuentaFila->text());
    } catch (const std::exception& e) {
        // Not written: the dialog stays open with what was typed.
        MostrarError(e);
        return;
    }
    accept();
}

} // namespace brv
