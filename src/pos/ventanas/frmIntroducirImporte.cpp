#include "pos/ventanas/frmIntroducirImporte.h"

#include "core/Dialogos.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/Teclado.h"
#include "core/ventanas/frmCantidadPrecio.h"
#include "pos/modInicioTicket.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace brv {

frmIntroducirImporte::frmIntroducirImporte(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmIntroducirImporte"));
    setWindowTitle(QStringLiteral("Elija el importe inicial de la caja"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // As wide as its title needs, so that it shows whole; the controls keep
    // their places in the middle.
    setFixedSize(400, 129);
    setModal(true);

    auto* campo = new QLineEdit(QStringLiteral("0"), this);
    campo->setObjectName(QStringLiteral("bdCampo0"));
    campo->setGeometry(98, 15, 163, 40);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(13.5);
    campo->setFont(f);
    InstalarFiltroCampo(campo, TipoCampo::DecimalConSigno);
    bdCampo.push_back(campo);
    connect(campo, &QLineEdit::textChanged, this, &frmIntroducirImporte::on_bdCampo_textChanged);

    btnTeclado = new QPushButton(QStringLiteral("Teclado"), this);
    btnTeclado->setObjectName(QStringLiteral("btnTeclado"));
    btnTeclado->setGeometry(279, 9, 72, 52);
    btnTeclado->setToolTip(QStringLiteral("Activa la ventana del teclado en pantalla"));
    btnTeclado->setAutoDefault(false);
    connect(btnTeclado, &QPushButton::clicked, this, &frmIntroducirImporte::on_btnTeclado_clicked);

    btnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnAceptar->setGeometry(156, 67, 88, 58);
    btnAceptar->setDefault(true);
    connect(btnAceptar, &QPushButton::clicked, this, &frmIntroducirImporte::on_btnAceptar_clicked);

    // Touch buttons: pressing them leaves the focus in the amount field, so
    // the field's own check on leaving never doubles the refusal of "&Aceptar".
    btnTeclado->setFocusPolicy(Qt::NoFocus);
    btnAceptar->setFocusPolicy(Qt::NoFocus);
}

frmIntroducirImporte& frmIntroducirImporte::Compartida()
{
    // Owned by no one: it lives for the run and goes when the program quits,
    // while the application still stands.
    static QPointer<frmIntroducirImporte> compartida;
    if (!compartida) {
        compartida = new frmIntroducirImporte;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, compartida, [] { delete compartida.data(); });
    }
    return *compartida;
}

std::optional<double> frmIntroducirImporte::Pedir()
{
    Eleccion = false;
    exec();
    if (!Eleccion)
        return std::nullopt;
    return resultado_;
}

void frmIntroducirImporte::showEvent(QShowEvent* evento)
{
    if (descargada_) {
        // Unloaded by its close box: it loads again with "0".
        descargada_ = false;
        bdCampo[0]->setText(QStringLiteral("0"));
    }
    Eleccion = false;
    if (const QScreen* pantalla = screen())
        move(pantalla->availableGeometry().center() - rect().center());
    QDialog::showEvent(evento);
    bdCampo[0]->setFocus();
    bdCampo[0]->selectAll();
}

void frmIntroducirImporte::on_bdCampo_textChanged(const QString& texto)
{
    if (!texto.isEmpty())
        return;
    bdCampo[0]->setText(QStringLiteral("0"));
    // The next key replaces the "0" instead of being appended to it.
    bdCampo[0]->selectAll();
}

void frmIntroducirImporte::on_btnTeclado_clicked()
{
    frmCantidadPrecio teclado(this);
    teclado.modelo = QStringLiteral("2");
    teclado.exec();
    if (!teclado.Eleccion)
        return;
    bdCampo[0]->setText(teclado.Resultado1);
    bdCampo[0]->setFocus();
}

void frmIntroducirImporte::on_btnAceptar_clicked()
{
    const std::optional<double> importe = ImporteInicialValido(bdCampo[0]->text());
    if (!importe) {
        Mensaje(kTextoImporteNoNumerico, Botones::Aceptar, Icono::Informacion);
        bdCampo[0]->setFocus();
        return;
    }
    resultado_ = *importe;
    Eleccion = true;
    accept(); // hidden, not unloaded: the field keeps the amount
}

void frmIntroducirImporte::reject()
{
    // The close box and Escape: a text that is no amount keeps the window open.
    if (!ImporteInicialValido(bdCampo[0]->text())) {
        Mensaje(kTextoImporteNoNumerico, Botones::Aceptar, Icono::Informacion);
        return;
    }
    Eleccion = false;
    descargada_ = true;
    QDialog::reject();
}

} // namespace brv
