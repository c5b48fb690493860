/*
 * Shows the hundred default discounts as a ten by ten grid and saves them together. The box index
 * ties everything together: index / 10 is the row, index % 10 the column, and the same index is
 * the position in the arrays read and written. The constructor builds the boxes and then fills
 * them through lee_registro, which also serves as the cancel command. Saving runs from
 * guarda_registro through the permission check and escribe_registro, then back to lee_registro to
 * show the stored values.
 */
#include "masters/ventanas/frmTablaDescuentos.h"

#include "core/Dialogos.h"
#include "core/ModEmpresa.h"
#include "core/ModGlobales.h"
#include "core/ModUsuarios.h"
#include "core/modAyuda.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AyudasFormulario.h"
#include "core/ventanas/AyudasVentanas.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/Teclado.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "masters/ventanas/CampoCifra.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace brv {

namespace {

constexpr int kTipoDescuento = 4; // the formatter's kind of discounts

} // namespace

frmTablaDescuentos::frmTablaDescuentos(QWidget* padre)
    : VentanaGuardarSalir(QStringLiteral("frmTablaDescuentos"),
                          {QStringLiteral("Tabla de Descuentos"),
                           QStringLiteral("La tabla de descuentos ha sufrido modificaciones. ¿Desea guardar los cambios?"),
                           "Guardar (Ctrl+G)", "Cancelar (Ctrl+C)", "Salir (Ctrl+S)"},
                          padre)
{
    etiAyuda = new QLabel(QStringLiteral("Utilice esta ventana para determinar los descuentos por defecto que se "
                                         "aplicarán en la compra-venta de artículos a clientes y proveedores."),
                          this);
    etiAyuda->setObjectName(QStringLiteral("etiAyuda"));
    etiAyuda->setWordWrap(true);

    // Column k of partner tables and row r of article tables: box 10·r + k.
    auto* rejilla = new QGridLayout;
    rejilla->setHorizontalSpacing(4);
    rejilla->setVerticalSpacing(6);
    Label4 = new QLabel(QStringLiteral("CLIENTES / PROVEEDORES"), this);
    QFont negrita = Label4->font();
    negrita.setBold(true);
    Label4->setFont(negrita);
    rejilla->addWidget(Label4, 0, 2, 1, 20, Qt::AlignHCenter);
    // The first ten labels run across the top and the other ten down the left side. Label 3 stands
    // in grid row 1, column 8; label 13 also shows 3 but stands in row 5, column 1.
    for (int k = 0; k < 20; ++k) {
        auto* n = new QLabel(QString::number(k % 10), this);
        n->setObjectName(QStringLiteral("etiNumero%1").arg(k));
        n->setFont(negrita);
        etiNumero.push_back(n);
        if (k < 10)
            rejilla->addWidget(n, 1, 2 + 2 * k, Qt::AlignHCenter);
        else
            rejilla->addWidget(n, 2 + k - 10, 1, Qt::AlignRight | Qt::AlignVCenter);
    }
    auto* articulos = new QVBoxLayout;
    articulos->setSpacing(0);
    articulos->addStretch(1);
    // One label per letter writes the word downwards, beside the ten rows of boxes.
    for (const char* letra : {"A", "R", "T", "I", "C", "U", "L", "O", "S"}) {
        auto* l = new QLabel(QString::fromLatin1(letra), this);
        l->setFont(negrita);
        articulos->addWidget(l, 0, Qt::AlignHCenter);
    }
    articulos->addStretch(1);
    rejilla->addLayout(articulos, 2, 0, 10, 1);
    for (int i = 0; i < kCasillasDescuento; ++i) {
        auto* ed = new QLineEdit(this);
        ed->setObjectName(QStringLiteral("bdCampo%1").arg(i));
        ed->setProperty("Index", i);
        ed->setMaxLength(6);
        ed->setAlignment(Qt::AlignRight);
        ed->setFixedSize(64, 32);
        ed->setToolTip(QStringLiteral("Descuento de %1").arg(NombreCasillaDescuento(i)));
        InstalarCampoCifra(this, ed, kTipoDescuento);
        ed->installEventFilter(this);
        // Connected before the first load, so filling the boxes fires it too; lee_registro raises
        // cargando_ for that reason.
        connect(ed, &QLineEdit::textChanged, this, [this] { alCambiar(); });
        auto* porciento = new QLabel(QStringLiteral("%"), this);
        bdCampo.push_back(ed);
        etiPorcentaje.push_back(porciento);
        // Each box takes two grid columns, one for itself and one for its percent sign. Box 37 is
        // article row 3 and partner column 7: grid row 5, column 16, with the sign in column 17.
        rejilla->addWidget(ed, 2 + i / 10, 2 + 2 * (i % 10));
        rejilla->addWidget(porciento, 2 + i / 10, 3 + 2 * (i % 10));
    }
    // Column 22 lies just past the last percent sign, in column 21, and takes the spare width so
    // that the boxes stay together.
    rejilla->setColumnStretch(22, 1);

    auto* todo = new QVBoxLayout(this);
    todo->addWidget(toolFichero);
    todo->addWidget(etiAyuda);
    todo->addSpacing(6);
    todo->addLayout(rejilla);
    todo->addStretch(1);

    new VistaPreviaTeclado(this, [this](QKeyEvent* t) { return tecla(t); });

    // Loading needs the hundred boxes in place, so it comes after they are built. The result is
    // kept in cargaCorrecta_.
    cargaCorrecta_ = lee_registro();
    resize(sizeHint());
    CentrarFormulario(this);
}

frmTablaDescuentos::~frmTablaDescuentos() = default;

// The whole grid is read before a box is touched, so a failed read leaves what was on screen.
bool frmTablaDescuentos::lee_registro()
{
    std::array<std::optional<double>, kCasillasDescuento> valores;
    try {
        valores = LeerTablaDescuentos(AbrirBaseDatosEmpresaAbierta());
    } catch (const std::exception& e) {
        MostrarError(e);
        return false;
    }
    // A count and not a flag, so nested loads would still balance. It covers the setText calls,
    // which fire alCambiar, and must come down again before the end.
    ++cargando_;
    for (int i = 0; i < kCasillasDescuento; ++i) {
        // A cell without a stored value shows as a blank box, distinct from a stored zero.
        const std::optional<double>& v = valores[size_t(i)];
        bdCampo[size_t(i)]->setText(v ? FormatearValor(*v, kTipoDescuento) : QString());
    }
    --cargando_;
    sinCambios();
    return true;
}

// Has no try of its own: guarda_registro catches the error and keeps the typed text. The array
// holds plain numbers, so a blank box is written as whatever number its text converts to, not as a
// missing value.
void frmTablaDescuentos::escribe_registro()
{
    std::array<double, kCasillasDescuento> valores{};
    for (int i = 0; i < kCasillasDescuento; ++i)
        valores[size_t(i)] = ConvertirTextoASingle(bdCampo[size_t(i)]->text());
    GuardarTablaDescuentos(AbrirBaseDatosEmpresaAbierta(), valores);
}

// With nothing modified it succeeds without checking the right or touching the database. A refusal
// or a failed write returns false before the reload, so the typed values stay in the boxes.
bool frmTablaDescuentos::guarda_registro()
{
    if (modificado_) {
        if (!ComprobarPermiso(UsuarioActual, QStringLiteral("C53"))) {
            Mensaje(TextoSinPermiso(UsuarioActual), Botones::Aceptar, Icono::Critico);
            return false;
        }
        try {
            escribe_registro();
        } catch (const std::exception& e) {
            MostrarError(e);
            return false;
        }
        // What is shown is what was stored.
        lee_registro();
    }
    sinCambios();
    return true;
}

void frmTablaDescuentos::cierra_ventana()
{
    close();
}

// The Ctrl keys go through the toolbar handler, so they act exactly as the buttons do. Ctrl+C
// therefore cancels here and does not copy from a box.
bool frmTablaDescuentos::tecla(QKeyEvent* evento)
{
    // Enter on the number pad carries the keypad flag; dropping it makes that key count as
    // unmodified.
    const Qt::KeyboardModifiers m = evento->modifiers() & ~Qt::KeypadModifier;
    const int k = evento->key();
    if (m == Qt::ControlModifier && (k == Qt::Key_G || k == Qt::Key_C || k == Qt::Key_S)) {
        on_toolFichero_buttonClicked(k == Qt::Key_G   ? QStringLiteral("guardar")
                                     : k == Qt::Key_C ? QStringLiteral("cancelar")
                                                      : QStringLiteral("salir"));
        return true;
    }
    if (k == Qt::Key_F1) {
        MostrarAyuda(objectName());
        return false;
    }
    // Return and Enter move the focus one way and Escape the other, so Escape does not close the
    // window.
    if (m == Qt::NoModifier && (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape)) {
        if (QWidget* foco = focusWidget())
            MoverFoco(foco, k != Qt::Key_Escape);
        return true;
    }
    return false;
}

// The selection waits for the event loop because the mouse press that gives the focus would
// otherwise clear it. The box is the timer's context, so the call is dropped if the box is
// destroyed first. Returning false lets the box handle the event as usual.
bool frmTablaDescuentos::eventFilter(QObject* objeto, QEvent* evento)
{
    // A box that gets the focus has its whole text selected.
    if (evento->type() == QEvent::FocusIn)
        if (auto* casilla = qobject_cast<QLineEdit*>(objeto))
            QTimer::singleShot(0, casilla, [casilla] { casilla->selectAll(); });
    return false;
}

} // namespace brv
