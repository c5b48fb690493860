/*
 * A modal keypad that builds a figure as text in its display and hands it over when accepted. The
 * touch buttons and the keys caught by teclaPrevia call the same slots, and helpers of
 * modCantidadPrecio work out each new text, check it and turn it into the result for the model in
 * use. The inputs must be set before the window is shown, since the first show event reads them.
 * After it closes, Eleccion tells whether Resultado1 counts.
 */
#include "core/ventanas/frmCantidadPrecio.h"

#include "core/Dialogos.h"

#include "core/modCantidadPrecio.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/VentanaPrincipal.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brv {

frmCantidadPrecio::frmCantidadPrecio(QWidget* padre) : QDialog(padre)
{
    setWindowTitle(QStringLiteral("Cantidad"));
    setModal(true);

    etiNumero = new QLabel(QStringLiteral("0"), this);
    etiNumero->setObjectName(QStringLiteral("etiNumero"));
    etiNumero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etiNumero->setFrameShape(QFrame::Panel);
    etiNumero->setFrameShadow(QFrame::Sunken);
    etiNumero->setMinimumHeight(64);
    QFont f = etiNumero->font();
    f.setPointSize(24);
    f.setBold(true);
    etiNumero->setFont(f);

    auto* teclas = new QGridLayout;
    teclas->setSpacing(8);
    // The position in btnNumero is also the argument of the slot: 0 to 9 are the digits and 10 the
    // decimal key. The lambda copies i, so each button keeps its own number.
    for (int i = 0; i <= 10; ++i) {
        auto* b = CrearBotonTactil(i < 10 ? QString::number(i) : QStringLiteral("."), this, 90, 72);
        b->setObjectName(QStringLiteral("btnNumero_%1").arg(i));
        // The keys never take the focus, so tapping them leaves it where it was.
        b->setFocusPolicy(Qt::NoFocus);
        btnNumero.push_back(b);
        connect(b, &QPushButton::clicked, this, [this, i] { on_btnNumero_clicked(i); });
    }
    btnLimpiar = CrearBotonTactil(QStringLiteral("C"), this, 90, 72);
    btnLimpiar->setObjectName(QStringLiteral("btnLimpiar"));
    btnBorrar = CrearBotonTactil(QString(), this, 90, 72);
    btnBorrar->setObjectName(QStringLiteral("btnBorrar"));
    btnBorrar->setIcon(IconoTeclaBorrar());
    btnBorrar->setIconSize(QSize(48, 32));
    btnBorrar->setToolTip(QStringLiteral("Borrar"));
    for (QPushButton* b : {btnLimpiar, btnBorrar})
        b->setFocusPolicy(Qt::NoFocus);
    // 7 8 9 / 4 5 6 / 1 2 3 / 0 . C, with the delete key beside the display.
    const int orden[4][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}, {0, 10, -1}};
    for (int fila = 0; fila < 4; ++fila)
        for (int col = 0; col < 3; ++col)
            teclas->addWidget(orden[fila][col] >= 0 ? btnNumero[size_t(orden[fila][col])] : btnLimpiar, fila, col);

    btnAceptar = CrearBotonTactil(QStringLiteral("&Aceptar"), this, 140, 72);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    btnCancelar = CrearBotonTactil(QStringLiteral("&Cancelar"), this, 140, 72);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(etiNumero, 1);
    arriba->addWidget(btnBorrar);
    auto* abajo = new QHBoxLayout;
    abajo->addWidget(btnAceptar);
    abajo->addWidget(btnCancelar);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addLayout(teclas);
    todo->addLayout(abajo);

    connect(btnLimpiar, &QPushButton::clicked, this, &frmCantidadPrecio::on_btnLimpiar_clicked);
    connect(btnBorrar, &QPushButton::clicked, this, &frmCantidadPrecio::on_btnBorrar_clicked);
    connect(btnAceptar, &QPushButton::clicked, this, &frmCantidadPrecio::on_btnAceptar_clicked);
    connect(btnCancelar, &QPushButton::clicked, this, &frmCantidadPrecio::on_btnCancelar_clicked);

    new VistaPreviaTeclado(this, [this](QKeyEvent* t) { return teclaPrevia(t); });
}

void frmCantidadPrecio::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (abierto_)
        return;
    abierto_ = true;
    // The caller's title wins, then the model's own; when neither exists the "Cantidad" set in the
    // constructor stays.
    if (!Titulo.isEmpty())
        setWindowTitle(Titulo);
    else if (const auto titulo = TecladoTitulo(modelo, RefArticulo))
        setWindowTitle(*titulo);
    // In this model the display starts from RefArticulo, even over a text the caller had put in
    // etiNumero.
    if (modelo == QLatin1String("4"))
        etiNumero->setText(RefArticulo);
    if (etiNumero->text().isEmpty())
        etiNumero->setText(QStringLiteral("0"));
    // Taken after the steps above, so a refused figure goes back to what the user first saw: an
    // empty preset returns as "0".
    inicial_ = etiNumero->text();
    // Centred in the main window, then moved right and down from there.
    const QPoint desplazamiento(TwipsAPixeles(2500), TwipsAPixeles(1200 + TecladoDesplazamientoTwips(modelo)));
    if (FormularioPrincipal()) {
        CentrarFormulario(this);
        // pos() has to be read after the centring, as the shift is added to that place.
        move(pos() + desplazamiento);
    } else if (QWidget* p = parentWidget()) {
        const QPoint centro = p->window()->geometry().center();
        // rect().center() is half the form's own size. With the parent's centre at x 500 and a
        // form 301 wide, the left edge goes to 500 - 150 = 350 before the shift.
        move(centro - rect().center() + desplazamiento);
    }
}

// Takes 0 to 9 as digits and 10 as the decimal separator; any other number does nothing.
void frmCantidadPrecio::on_btnNumero_clicked(int indice)
{
    if (indice >= 0 && indice <= 9)
        etiNumero->setText(TecladoPulsarDigito(etiNumero->text(), indice));
    else if (indice == 10)
        etiNumero->setText(TecladoPulsarDecimal(etiNumero->text(), TecladoSeparadorDecimal()));
}

void frmCantidadPrecio::on_btnLimpiar_clicked() { etiNumero->setText(QStringLiteral("0")); }

void frmCantidadPrecio::on_btnBorrar_clicked() { etiNumero->setText(TecladoBorrarUltimo(etiNumero->text())); }

void frmCantidadPrecio::on_btnAceptar_clicked()
{
    // A figure no sale can carry is said; the display goes back and the keypad stays.
    if (const auto motivo = TecladoMotivoNoValido(modelo, etiNumero->text())) {
        Mensaje(*motivo, Botones::Aceptar, Icono::Exclamacion, windowTitle());
        etiNumero->setText(inicial_);
        return;
    }
    if (const auto r = TecladoResultado(modelo, etiNumero->text()))
        Resultado1 = *r;
    Resultado2.clear();
    // Set before accept(), so it is already true when exec() returns and the caller looks at it.
    Eleccion = true;
    accept();
}

// Escape comes here too, so both ways of cancelling leave the results empty.
void frmCantidadPrecio::on_btnCancelar_clicked()
{
    Resultado1.clear();
    Resultado2.clear();
    Eleccion = false;
    reject();
}

void frmCantidadPrecio::closeEvent(QCloseEvent* evento)
{
    // The close box: as cancelling, unless a button already decided.
    if (!Eleccion) {
        Resultado1.clear();
        Resultado2.clear();
    }
    QDialog::closeEvent(evento);
}

bool frmCantidadPrecio::teclaPrevia(QKeyEvent* t)
{
    const int k = t->key();
    const bool teclado = t->modifiers() & Qt::KeypadModifier;
    // Both sets of digits are taken here, but only the keypad's reach the display. Qt numbers
    // these keys in sequence, so Key_7 - Key_0 gives 7.
    if (k >= Qt::Key_0 && k <= Qt::Key_9) {
        if (teclado)
            on_btnNumero_clicked(k - Qt::Key_0);
        return true; // the digits of the main block do nothing
    }
    // The keypad's decimal key arrives as a period or a comma depending on the layout, and as
    // Delete with Num Lock off; all three count as the decimal key.
    if (teclado && (k == Qt::Key_Period || k == Qt::Key_Comma || k == Qt::Key_Delete)) {
        on_btnNumero_clicked(10);
        return true;
    }
    switch (k) {
    case Qt::Key_C:
        on_btnLimpiar_clicked();
        return true;
    case Qt::Key_Backspace:
        on_btnBorrar_clicked();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        on_btnAceptar_clicked();
        return true;
    case Qt::Key_Escape:
        on_btnCancelar_clicked();
        return true;
    default:
        return false;
    }
}

// The fields are filled before exec() because the show event reads them. No value means cancelled,
// which the caller must tell apart from a figure that was accepted.
std::optional<QString> PedirCifraTeclado(QWidget* padre, const QString& modelo, const QString& inicial)
{
    frmCantidadPrecio teclado(padre);
    teclado.modelo = modelo;
    teclado.etiNumero->setText(inicial);
    teclado.exec();
    if (!teclado.Eleccion)
        return std::nullopt;
    return teclado.Resultado1;
}

} // namespace brv
