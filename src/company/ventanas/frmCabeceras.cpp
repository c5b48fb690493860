/*
 * Shows five settings as check boxes and stores them when the window closes. The constructor
 * builds the boxes through ControlesOpciones, intercepts Enter and Escape and loads the values;
 * the button, done and closeEvent all end in guardar, which writes once per window.
 */
#include "company/ventanas/frmCabeceras.h"

#include "company/PaginasOpciones.h"
#include "company/ventanas/ControlesOpciones.h"
#include "core/modErrores.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/DialogosQt.h"
#include "core/ventanas/Teclado.h"
#include "core/ventanas/VentanaPrincipal.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace brv {

frmCabeceras::frmCabeceras(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmCabeceras"));
    setWindowTitle(QStringLiteral("Datos de Cabecera de Listados"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // No change callback is needed, because closing writes the settings whether or not they were
    // touched.
    controles_ = std::make_unique<ControlesOpciones>(PaginaCabeceras(), this, nullptr);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(24, 18, 24, 18);
    for (int i = 0; i < 5; ++i) {
        chkCabecera.push_back(controles_->casilla(QStringLiteral("chkCabecera%1").arg(i)));
        capa->addWidget(chkCabecera.back());
    }
    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setMinimumSize(140, kAltoBotonDialogo);
    btnAceptar->setAutoDefault(false);
    connect(btnAceptar, &QPushButton::clicked, this, &frmCabeceras::on_btnAceptar_clicked);
    auto* pie = new QHBoxLayout;
    pie->addStretch();
    pie->addWidget(btnAceptar);
    capa->addSpacing(12);
    capa->addLayout(pie);
    setMinimumWidth(AnchoTituloVentana(windowTitle()) + 40);

    // Enter and Escape move between the boxes and never close the window.
    new VistaPreviaTeclado(this, [](QKeyEvent* e) {
        if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter && e->key() != Qt::Key_Escape)
            return false;
        ConvertirTeclaEnTabulador(e->key() == Qt::Key_Escape ? 27 : 13);
        return true;
    });

    // The load: a line is ticked when its setting holds any text.
    try {
        // A failed load is reported and the window still opens, with its boxes unticked.
        controles_->mostrar(CargarOpciones(PaginaCabeceras(), nullptr));
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    adjustSize();
    CentrarFormulario(this);
}

// Defined here because the header only declares ControlesOpciones, and unique_ptr needs the
// complete type to delete it.
frmCabeceras::~frmCabeceras() = default;

void frmCabeceras::on_btnAceptar_clicked() { accept(); }

void frmCabeceras::guardar()
{
    if (guardado_)
        return;
    // Set before the write, so a failure is reported once and not tried again by the second call
    // of the same closing.
    guardado_ = true;
    try {
        GuardarOpciones(PaginaCabeceras(), controles_->leer(), nullptr);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void frmCabeceras::done(int resultado)
{
    guardar();
    QDialog::done(resultado);
}

// QDialog's closeEvent rejects a visible dialog and so reaches done as well; guardado_ turns that
// second guardar into nothing.
void frmCabeceras::closeEvent(QCloseEvent* evento)
{
    guardar();
    QDialog::closeEvent(evento);
}

} // namespace brv
