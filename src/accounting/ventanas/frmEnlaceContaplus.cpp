/*
 * Lets the user pick a kind of document and a number range, and passes them with the stored
 * account settings to the ContaPlus transfer. The controls are held by index: fields 0 to 9 are
 * the settings, loaded at construction and stored when a transfer is confirmed, while 10 and 11
 * are the two ends of the range and are not stored. Focus and key events of the fields come
 * through one event filter, which shows the range summaries and limits the subaccounts by the
 * level. The kind is looked up again from the combo's text each time it is needed. A failed load
 * is remembered and closes the window once it is shown.
 */
#include "accounting/ventanas/frmEnlaceContaplus.h"

#include "accounting/contaplus/EnlaceContaplus.h"
#include "core/CursorEspera.h"
#include "core/Dialogos.h"
#include "core/ModEmpresa.h"
#include "core/ModGlobales.h"
#include "core/Rutas.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/modRutinasGenerales.h"
#include "core/ventanas/AbrirFicha.h"
#include "core/ventanas/AyudasFormulario.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/Teclado.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "core/ventanas/frmCarpetas.h"
#include "platform/Errores.h"
#include "printing/modImportes.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace brv {
namespace {

const QString kTituloEnlace = QStringLiteral("Enlace Contable");
constexpr int kAltoBotonEnlace = 48;

} // namespace

frmEnlaceContaplus::frmEnlaceContaplus(QWidget* padre) : QWidget(padre)
{
    setObjectName(QStringLiteral("frmEnlaceContaplus"));
    setWindowTitle(kTituloEnlace);
    // All the slots exist from the start, so a control's index is its field number. Some stay
    // null: only 10 and 11 get a search button and a summary label, field 0 has no caption label,
    // and timer 0 is never created.
    bdCampo.assign(12, nullptr);
    etiCampo.assign(12, nullptr);
    etiNombre.assign(12, nullptr);
    btnBuscar.assign(12, nullptr);
    btnAbrir.assign(1, nullptr);
    timerBuscar.assign(2, nullptr);

    // Creates field i and stores it in its slot. Field 0 is a folder path and takes free text; the
    // others get the digit validator and a length limit, 13 for the range ends and the settings
    // table's own length for 1 to 9.
    auto campo = [this](int i, QWidget* padreCampo) {
        auto* c = new QLineEdit(padreCampo);
        c->setObjectName(QStringLiteral("bdCampo%1").arg(i));
        c->setMinimumHeight(36);
        c->installEventFilter(this);
        bdCampo[size_t(i)] = c;
        if (i > 0) {
            // Digits only, typed or pasted.
            c->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), c));
            c->setMaxLength(i >= 10 ? 13 : contaplus::CamposOpcionesEnlace()[size_t(i)].longitud);
        }
        return c;
    };
    // Needs campo(i) to have run already: the buddy is read from bdCampo[i], and a null buddy
    // would leave the caption's shortcut without a target.
    auto rotulo = [this](int i, const QString& texto, QWidget* padreRotulo) {
        etiCampo[size_t(i)] = new QLabel(texto, padreRotulo);
        etiCampo[size_t(i)]->setObjectName(QStringLiteral("etiCampo%1").arg(i));
        etiCampo[size_t(i)]->setBuddy(bdCampo[size_t(i)]);
        return etiCampo[size_t(i)];
    };

    auto* principal = new QVBoxLayout(this);

    // The folder the package picks the copies up from.
    auto* carpeta = new QGroupBox(QStringLiteral("Carpeta de Enlace"), this);
    auto* filaCarpeta = new QHBoxLayout(carpeta);
    filaCarpeta->addWidget(campo(0, carpeta), 1);
    btnAbrir[0] = new QPushButton(QStringLiteral("&Examinar ..."), carpeta);
    btnAbrir[0]->setObjectName(QStringLiteral("btnAbrir0"));
    btnAbrir[0]->setMinimumSize(120, kAltoBotonEnlace);
    connect(btnAbrir[0], &QPushButton::clicked, this, [this] { on_btnAbrir_clicked(0); });
    filaCarpeta->addWidget(btnAbrir[0]);
    principal->addWidget(carpeta);

    // The accounts: the roots on the left, the level and the subaccounts on the right.
    auto* cuentas = new QGroupBox(QStringLiteral("Definición de Cuentas"), this);
    auto* rejilla = new QGridLayout(cuentas);
    for (int i = 1; i <= 9; ++i) {
        // Fields 1 to 5 fill rows 0 to 4 on the left, 6 to 9 rows 0 to 3 on the right. Field 6,
        // for example, gives row 0 and column 2, with its edit box in column 3.
        const int fila = i <= 5 ? i - 1 : i - 6;
        const int columna = i <= 5 ? 0 : 2;
        QLineEdit* c = campo(i, cuentas);
        rejilla->addWidget(rotulo(i, QString::fromUtf8(contaplus::CamposOpcionesEnlace()[size_t(i)].etiqueta), cuentas), fila,
                           columna);
        rejilla->addWidget(c, fila, columna + 1);
    }
    rejilla->setColumnStretch(1, 1);
    rejilla->setColumnStretch(3, 1);
    rejilla->setColumnMinimumWidth(2, 160);
    principal->addWidget(cuentas);

    // The kind of document.
    auto* datos = new QGroupBox(QStringLiteral("Datos a Exportar"), this);
    auto* filaDatos = new QHBoxLayout(datos);
    comFichero = new QComboBox(datos);
    comFichero->setObjectName(QStringLiteral("comFichero"));
    comFichero->setEditable(false);
    comFichero->setMinimumHeight(kAltoBotonEnlace);
    filaDatos->addWidget(comFichero, 1);
    principal->addWidget(datos);

    // The range, each end with its search button and its summary.
    auto* seleccion = new QGroupBox(QStringLiteral("Selección de datos"), this);
    auto* rango = new QGridLayout(seleccion);
    for (int i = 10; i <= 11; ++i) {
        const int fila = i - 10;
        QLineEdit* c = campo(i, seleccion);
        c->setMaximumWidth(170);
        rango->addWidget(rotulo(i, i == 10 ? QStringLiteral("Desde Número:") : QStringLiteral("Hasta Número:"), seleccion),
                         fila, 0);
        rango->addWidget(c, fila, 1);
        btnBuscar[size_t(i)] = new QPushButton(QStringLiteral("..."), seleccion);
        btnBuscar[size_t(i)]->setObjectName(QStringLiteral("btnBuscar%1").arg(i));
        btnBuscar[size_t(i)]->setToolTip(QStringLiteral("Buscar (F4)"));
        // Without focus of its own, the button leaves the cursor in the range field when clicked,
        // so the click does not set off the field's lost-focus work.
        btnBuscar[size_t(i)]->setFocusPolicy(Qt::NoFocus);
        btnBuscar[size_t(i)]->setFixedSize(kAltoBotonEnlace, kAltoBotonEnlace);
        connect(btnBuscar[size_t(i)], &QPushButton::clicked, this, [this, i] { on_btnBuscar_clicked(i); });
        rango->addWidget(btnBuscar[size_t(i)], fila, 2);
        etiNombre[size_t(i)] = new QLabel(seleccion);
        etiNombre[size_t(i)]->setObjectName(QStringLiteral("etiNombre%1").arg(i));
        etiNombre[size_t(i)]->setFrameShape(QFrame::StyledPanel);
        etiNombre[size_t(i)]->setMinimumHeight(36);
        etiNombre[size_t(i)]->setWordWrap(true);
        etiNombre[size_t(i)]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        rango->addWidget(etiNombre[size_t(i)], fila, 3);
    }
    rango->setColumnStretch(3, 1);
    principal->addWidget(seleccion);

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    btnProcesar = new QPushButton(QStringLiteral("&Procesar"), this);
    btnProcesar->setObjectName(QStringLiteral("btnProcesar"));
    btnSalir = new QPushButton(QStringLiteral("&Salir"), this);
    btnSalir->setObjectName(QStringLiteral("btnSalir"));
    for (QPushButton* b : {btnProcesar, btnSalir}) {
        b->setMinimumSize(130, kAltoBotonEnlace);
        b->setAutoDefault(false);
        botones->addWidget(b);
    }
    principal->addLayout(botones);
    connect(btnProcesar, &QPushButton::clicked, this, &frmEnlaceContaplus::on_btnProcesar_clicked);
    connect(btnSalir, &QPushButton::clicked, this, &frmEnlaceContaplus::on_btnSalir_clicked);

    timerBuscar[1] = new QTimer(this);
    timerBuscar[1]->setObjectName(QStringLiteral("timerBuscar1"));
    // The timer repeats every 250 ms, so the search hint is written again for as long as a range
    // field keeps the focus, even if something else changes the status text meanwhile.
    timerBuscar[1]->setInterval(250);
    connect(timerBuscar[1], &QTimer::timeout, this, &frmEnlaceContaplus::on_timerBuscar_timeout);

    setMouseTracking(true);
    BorrarMensajeEstadoAlPasar(this, {this, carpeta, cuentas, datos, seleccion});
    InstalarTeclasFormulario(this, true);
    new VistaPreviaTeclado(this, [this](QKeyEvent* e) { return teclaVentana(e); });
    // Runs after the controls are built, because it fills the combo and the fields.
    cargar();
    resize(sizeHint().expandedTo(QSize(760, 0)));
}

// The search hint may still be showing if the window goes while a range field is active.
frmEnlaceContaplus::~frmEnlaceContaplus() { BorrarMensajeEstado(); }

// Exceptions stop here instead of leaving the constructor: the error is shown and cargaCorrecta_
// turns false, which showEvent acts on. With no company file set, the database step is skipped and
// the settings are still read.
void frmEnlaceContaplus::cargar()
{
    // The load: the company open, the working files there, the settings read.
    cargaCorrecta_ = true;
    try {
        CentrarFormulario(this);
        if (!FicheroEmpresa.isEmpty())
            AbrirBaseDatosEmpresaAbierta();
        CargarOpcionesEnlace();
    } catch (const std::exception& e) {
        RestablecerPuntero();
        MostrarError(e);
        cargaCorrecta_ = false;
    }
    RestablecerPuntero();
}

// The close is queued with a zero timer, so it happens after the show event has finished and not
// in the middle of it.
void frmEnlaceContaplus::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (!cargaCorrecta_)
        QTimer::singleShot(0, this, &QWidget::close);
}

// Clears the combo before filling it, so a second call would not duplicate the kinds, and selects
// the first one. The ten stored values go to fields 0 to 9 by position; the range fields are left
// alone. An exception from any step counts as a failed load in cargar.
void frmEnlaceContaplus::CargarOpcionesEnlace()
{
    comFichero->clear();
    for (const contaplus::DatosClaseEnlace& c : contaplus::ClasesEnlace())
        comFichero->addItem(c.texto);
    comFichero->setCurrentIndex(0);
    const std::array<QString, 10> valores = contaplus::LeerOpcionesEnlace();
    for (size_t i = 0; i < valores.size(); ++i)
        bdCampo[i]->setText(valores[i]);
    // The package's working files, as its data-source controls would open them.
    contaplus::ComprobarFicherosTrabajo(RutaAplicacion.isEmpty() ? CarpetaDatos() : RutaAplicacion);
}

// Stores fields 0 to 9 in the same order CargarOpcionesEnlace reads them; that shared order is
// what ties each value to its setting.
void frmEnlaceContaplus::GuardarOpcionesEnlace()
{
    std::array<QString, 10> valores;
    for (size_t i = 0; i < valores.size(); ++i)
        valores[i] = bdCampo[i]->text();
    contaplus::EscribirOpcionesEnlace(valores);
}

// ---- Fields ------------------------------------------------------------------------

void frmEnlaceContaplus::on_bdCampo_gotFocus(int indice)
{
    SeleccionarTextoActivo();
    if (indice == 10 || indice == 11)
        timerBuscar[1]->start();
}

void frmEnlaceContaplus::on_bdCampo_lostFocus(int indice)
{
    if (indice == 6) {
        // The level sets how many digits the subaccounts take; what they hold already stays.
        if (!bdCampo[6]->text().isEmpty()) {
            // setMaxLength cuts text that is already longer, hence the larger of the two numbers.
            // With level 8, a subaccount of 10 digits keeps a limit of 10 and loses nothing, while
            // one of 5 digits gets a limit of 8. An empty level leaves the previous limits in
            // force.
            limiteSubcuentas_ = ConvertirTextoALong(bdCampo[6]->text());
            // A paste takes no more either (the key filter below stops typing).
            for (size_t i = 7; i <= 9; ++i)
                bdCampo[i]->setMaxLength(std::max(limiteSubcuentas_, int(bdCampo[i]->text().size())));
        }
    } else if (indice == 10 || indice == 11) {
        // The summary is worked out for the kind selected at the moment the focus leaves; if the
        // combo's text matches no kind, the label keeps its text.
        if (const contaplus::DatosClaseEnlace* k = contaplus::ClaseEnlaceDeTexto(comFichero->currentText()))
            etiNombre[size_t(indice)]->setText(contaplus::ResumenDocumentoEnlace(k->clase, bdCampo[size_t(indice)]->text()));
        // Stop the timer before clearing, since a running one would write the hint again.
        timerBuscar[1]->stop();
        BorrarMensajeEstado();
    }
}

void frmEnlaceContaplus::on_timerBuscar_timeout()
{
    MostrarMensajeEstado(QStringLiteral("  F4 Buscar ") + comFichero->currentText());
}

// Finds the field by comparing pointers. Focus events are acted on and then passed along, so the
// edit box still does its own focus handling; only a refused digit is swallowed by returning true.
bool frmEnlaceContaplus::eventFilter(QObject* objeto, QEvent* evento)
{
    for (size_t i = 0; i < bdCampo.size(); ++i) {
        if (objeto != bdCampo[i])
            continue;
        const int indice = int(i);
        if (evento->type() == QEvent::FocusIn)
            on_bdCampo_gotFocus(indice);
        else if (evento->type() == QEvent::FocusOut)
            on_bdCampo_lostFocus(indice);
        else if (evento->type() == QEvent::KeyPress && indice >= 7 && indice <= 9) {
            // The subaccounts take no more digits than the level, once it is typed.
            auto* tecla = static_cast<QKeyEvent*>(evento);
            const QLineEdit* c = bdCampo[i];
            // Selected text is discounted because the new digit replaces it: with level 8, a full
            // field of 8 digits with 3 selected counts as 5 and accepts the key. Backspace, arrows
            // and shortcuts do not start with a digit and pass through.
            if (!tecla->text().isEmpty() && tecla->text().at(0).isDigit() &&
                c->text().size() - c->selectedText().size() >= limiteSubcuentas_)
                return true;
        }
        break;
    }
    return QWidget::eventFilter(objeto, evento);
}

// Returns true for a key it has acted on. Ctrl+S leaves the window without storing the settings;
// F4 searches only when a range field has the focus and is otherwise reported as not handled.
bool frmEnlaceContaplus::teclaVentana(QKeyEvent* e)
{
    // The keypad flag is dropped so that it does not make the exact comparisons below fail.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (e->key() == Qt::Key_S && mods == Qt::ControlModifier) {
        on_btnSalir_clicked();
        return true;
    }
    if (e->key() == Qt::Key_F4 && mods == Qt::NoModifier) {
        for (int i : {10, 11})
            if (bdCampo[size_t(i)]->hasFocus()) {
                on_btnBuscar_clicked(i);
                return true;
            }
    }
    return false;
}

// ---- Commands ----------------------------------------------------------------------

void frmEnlaceContaplus::on_btnAbrir_clicked(int indice)
{
    ElegirCarpeta(bdCampo[size_t(indice)]);
    // The current folder belongs to the whole process, so it is set to the program's folder after
    // the dialog, whatever the user did there.
    if (!RutaAplicacion.isEmpty())
        QDir::setCurrent(RutaAplicacion);
}

// Reached from both the button and F4. The index must be 10 or 11, the only ones with a summary
// label. The kind supplies the table and the number and name fields to search.
void frmEnlaceContaplus::on_btnBuscar_clicked(int indice)
{
    const contaplus::DatosClaseEnlace* k = contaplus::ClaseEnlaceDeTexto(comFichero->currentText());
    if (!k)
        return;
    AbrirBusqueda(bdCampo[size_t(indice)], etiNombre[size_t(indice)], k->tabla, k->campoNumero, k->campoNombre, false);
}

void frmEnlaceContaplus::on_btnSalir_clicked() { close(); }

// Checks the range, asks for confirmation, stores the settings and runs the transfer. Everything
// from opening the database onwards is inside the try, so a failure at any of those steps ends in
// the same error message.
void frmEnlaceContaplus::on_btnProcesar_clicked()
{
    if (ComprobarCampoObligatorio(bdCampo[10], etiCampo[10], kTituloEnlace) ||
        ComprobarCampoObligatorio(bdCampo[11], etiCampo[11], kTituloEnlace))
        return;
    const contaplus::DatosClaseEnlace* k = contaplus::ClaseEnlaceDeTexto(comFichero->currentText());
    if (!k)
        return;
    contaplus::PeticionEnlace p;
    p.clase = k->clase;
    p.desde = ConvertirTextoALong(bdCampo[10]->text());
    p.hasta = ConvertirTextoALong(bdCampo[11]->text());
    try {
        dao::Database& bd = AbrirBaseDatosEmpresaAbierta();
        // Counted before asking, because the wording of the question depends on how many invoices
        // in the range were already transferred.
        const int yaTraspasadas = contaplus::FacturasYaTraspasadas(bd, p.clase, p.desde, p.hasta);
        if (Mensaje(contaplus::PreguntaInicioEnlace(p.clase, yaTraspasadas), Botones::SiNo, Icono::Pregunta, kTituloEnlace) !=
            Respuesta::Si)
            return;
        // Stored only after a Yes and before the transfer, so the settings remain saved even if
        // the transfer then fails.
        GuardarOpcionesEnlace();
        std::array<QString, 10> valores;
        for (size_t i = 0; i < valores.size(); ++i)
            valores[i] = bdCampo[i]->text();
        p.cuentas = contaplus::CuentasDeOpciones(valores);
        p.carpetaEnlace = valores[0];
        // The same choice of folder as in CargarOpcionesEnlace, so the transfer works on the files
        // that were checked at load.
        p.carpetaTrabajo = RutaAplicacion.isEmpty() ? CarpetaDatos() : RutaAplicacion;
        int traspasados = 0;
        {
            // The inner block ends the wait cursor's life before the closing message appears; an
            // exception destroys it as well on the way to the catch.
            const CursorEspera espera;
            traspasados = contaplus::TraspasarContaplus(bd, AjustesImportesEmpresa(), p);
        }
        Mensaje(contaplus::TextoFinEnlace(traspasados, p.clase), Botones::Aceptar, Icono::Informacion, kTituloEnlace);
    } catch (const std::exception& e) {
        RestablecerPuntero();
        MostrarError(NumeroError(e),
                     DescripcionError(e) +
                         QStringLiteral(".\nNo se ha traspasado nada: los ficheros de ContaPlus, sus copias y las "
                                        "marcas de las facturas siguen como estaban"));
    }
}

} // namespace brv
