/*
 * Edits the stored settings of label printing: page and label sizes, margins, gaps between labels
 * and the font. One number ties the parts together: field `i` in `bdCampo` belongs to entry `i` of
 * `kClavesEtiquetas`, which gives its key, default and limits. The constructor builds the
 * controls, and the first show fills the font list and then the stored values. While the user
 * types, the event filter screens keys and tidies a field as focus leaves it. Accepting writes the
 * settings back before closing; cancelling closes without writing.
 */
#include "reports/labels/ventanas/frmOpcionesEtiquetas.h"

#include "core/Dialogos.h"
#include "core/ImprimirListas.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/modRutinasGenerales.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "platform/settings/Configuracion.h"
#include "reports/labels/OpcionesEtiquetas.h"
#include "reports/ventanas/AyudasInformes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace brv {

namespace {

// Shared by the text fields, their arrows and the font list, so that a row lines up.
constexpr int kAltoControlOpciones = 40;

// The frames and the fields each holds, with their captions.
struct MarcoOpciones {
    const char* titulo;
    std::initializer_list<std::pair<int, const char*>> campos;
};
// The numbers are positions in `kClavesEtiquetas`, so reordering either table alone would store a
// figure under another field's key. Field 14, the font size, is missing here because the
// constructor builds the font frame by hand. These five frames take slots 0 to 4 of `frameCampo`
// and the font frame takes slot 5.
const MarcoOpciones kMarcosOpciones[] = {
    {"Tamaño de la página", {{0, "Ancho:"}, {1, "Alto:"}}},
    {"Márgenes de la página", {{2, "Superior:"}, {3, "Izquierdo:"}, {4, "Derecho:"}, {5, "Inferior:"}}},
    {"Tamaño de la etiqueta", {{6, "Ancho:"}, {7, "Alto:"}}},
    {"Márgenes de la etiqueta", {{8, "Superior:"}, {9, "Izquierdo:"}, {10, "Derecho:"}, {11, "Inferior:"}}},
    {"Distancia entre etiquetas", {{12, "Horizontal:"}, {13, "Vertical:"}}},
};

// In the order of the `casillas` arrays that load and save the check boxes; the three lists must
// change together.
const char* const kMarcasFuente[3] = {"EtiNegritaFuente", "EtiCursivaFuente", "EtiSubrayadoFuente"};

// The index must be a valid position in `kClavesEtiquetas`; nothing is checked here.
QString ClaveOpcion(int indice)
{
    return QString::fromUtf8(kClavesEtiquetas[size_t(indice)].clave);
}

// A millimetre figure as the fields show it: whole values without decimals.
QString TextoMedidaEtiqueta(double valor)
{
    return FormatearValor(QVariant(float(valor)));
}

} // namespace

frmOpcionesEtiquetas::frmOpcionesEtiquetas(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmOpcionesEtiquetas"));
    setWindowTitle(QStringLiteral("Opciones de Etiquetas"));
    setStyleSheet(EstiloCasillasListado());

    // Builds one row: caption, field, arrows and, if `unidad` is set, the unit. The font size
    // passes false because it is not in millimetres.
    const auto campo = [this](int i, QGridLayout* rejilla, int fila, const char* titulo, bool unidad) {
        etiCampo[i] = new QLabel(QString::fromUtf8(titulo), this);
        etiCampo[i]->setObjectName(QStringLiteral("etiCampo%1").arg(i));
        bdCampo[size_t(i)] = new QLineEdit(this);
        bdCampo[size_t(i)]->setObjectName(QStringLiteral("bdCampo%1").arg(i));
        bdCampo[size_t(i)]->setFixedSize(70, kAltoControlOpciones);
        bdCampo[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The inner lambda copies `i` because it runs on later presses, long after this call has
        // returned.
        QWidget* flechas = CrearFlechasCampo(this, QStringLiteral("updownCampo%1").arg(i), kAltoControlOpciones,
                                             [this, i](int paso) { updownCampo_Change(i, paso); });
        updownCampo[size_t(i)] = flechas;
        rejilla->addWidget(etiCampo[i], fila, 0);
        rejilla->addWidget(bdCampo[size_t(i)], fila, 1);
        rejilla->addWidget(flechas, fila, 2);
        if (unidad)
            rejilla->addWidget(new QLabel(QStringLiteral("mm."), this), fila, 3);
    };

    auto* marcos = new QGridLayout;
    marcos->setSpacing(8);
    int n = 0;
    for (const MarcoOpciones& m : kMarcosOpciones) {
        auto* g = new QGroupBox(QString::fromUtf8(m.titulo), this);
        g->setObjectName(QStringLiteral("frameCampo%1").arg(n));
        auto* rejilla = new QGridLayout(g);
        rejilla->setVerticalSpacing(4);
        int fila = 0;
        for (const auto& [indice, titulo] : m.campos)
            campo(indice, rejilla, fila++, titulo, true);
        rejilla->setRowStretch(fila, 1);
        frameCampo[size_t(n)] = g;
        // Three frames to a row: frame 2 goes to row 0, column 2, and frame 4 to row 1, column 1.
        // That leaves row 1, column 2 free for the font frame.
        marcos->addWidget(g, n / 3, n % 3);
        ++n;
    }
    auto* letra = new QGroupBox(QStringLiteral("Tipo de letra"), this);
    letra->setObjectName(QStringLiteral("frameCampo5"));
    frameCampo[5] = letra;
    auto* rejillaLetra = new QGridLayout(letra);
    rejillaLetra->setVerticalSpacing(4);
    // Number 15 exists only as a caption; its control is the font list, so loops over `bdCampo`
    // stop at 14.
    etiCampo[15] = new QLabel(QStringLiteral("Fuente:"), this);
    comFuente = new QComboBox(this);
    comFuente->setObjectName(QStringLiteral("comFuente"));
    comFuente->setMinimumHeight(kAltoControlOpciones);
    comFuente->setMinimumWidth(180);
    comFuente->setMaxVisibleItems(15);
    rejillaLetra->addWidget(etiCampo[15], 0, 0);
    rejillaLetra->addWidget(comFuente, 0, 1, 1, 3);
    campo(14, rejillaLetra, 1, "Tamaño:", false);
    chkNegrita = new QCheckBox(QStringLiteral("Negrita"), this);
    chkCursiva = new QCheckBox(QStringLiteral("Cursiva"), this);
    chkSubrayado = new QCheckBox(QStringLiteral("Subrayado"), this);
    chkNegrita->setObjectName(QStringLiteral("chkNegrita"));
    chkCursiva->setObjectName(QStringLiteral("chkCursiva"));
    chkSubrayado->setObjectName(QStringLiteral("chkSubrayado"));
    auto* marcas = new QHBoxLayout;
    marcas->addWidget(chkNegrita);
    marcas->addWidget(chkCursiva);
    marcas->addWidget(chkSubrayado);
    rejillaLetra->addLayout(marcas, 2, 0, 1, 4);
    marcos->addWidget(letra, 1, 2);

    btnAceptar = CrearBotonTactil(QStringLiteral("&Aceptar"), this, 120, 48);
    btnAceptar->setObjectName(QStringLiteral("btnAceptar"));
    // With auto-default off on the other two buttons, they never take over the default role when
    // focused, and Enter keeps meaning accept.
    btnAceptar->setDefault(true);
    btnAceptar->setAutoDefault(true);
    btnCancelar = CrearBotonTactil(QStringLiteral("&Cancelar"), this, 120, 48);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    btnCancelar->setAutoDefault(false);
    btnTeclado = CrearBotonTactil(QStringLiteral("Teclado"), this, 120, 48);
    btnTeclado->setObjectName(QStringLiteral("btnTeclado"));
    btnTeclado->setToolTip(QStringLiteral("Activa la ventana del teclado en pantalla"));
    btnTeclado->setAutoDefault(false);
    auto* botones = new QHBoxLayout;
    botones->addWidget(btnTeclado);
    botones->addStretch();
    botones->addWidget(btnAceptar);
    botones->addWidget(btnCancelar);

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(marcos);
    todo->addLayout(botones);

    connect(btnAceptar, &QPushButton::clicked, this, &frmOpcionesEtiquetas::btnAceptar_Click);
    connect(btnCancelar, &QPushButton::clicked, this, &frmOpcionesEtiquetas::btnCancelar_Click);
    connect(btnTeclado, &QPushButton::clicked, this, &frmOpcionesEtiquetas::btnTeclado_Click);
    // The dialog, captions and fields share one event filter. All 15 fields must have been created
    // by now, since each pointer is used in the loop below.
    std::vector<QWidget*> zonas{this};
    for (auto& [i, l] : etiCampo)
        zonas.push_back(l);
    for (QLineEdit* f : bdCampo)
        zonas.push_back(f);
    for (QWidget* w : zonas) {
        // Without tracking, Qt sends mouse moves only while a button is held, and the filter would
        // miss plain hovering.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

void frmOpcionesEtiquetas::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // The load runs on the first show only; showing the same window again keeps what the fields
    // hold.
    if (!cargaHecha_) {
        cargaHecha_ = true;
        Form_Load();
    }
    // The rejection is queued so that the show event finishes before the dialog closes.
    if (!CargaCorrecta)
        QTimer::singleShot(0, this, &QDialog::reject);
}

// The fonts go first, because the stored font name is then looked up in that list. Only a failure
// in the first part marks the load as failed and closes the window; `carga_opciones_etiquetas`
// reports its own errors and the window stays open.
void frmOpcionesEtiquetas::Form_Load()
{
    try {
        carga_fuentes();
        adjustSize();
        CentrarFormulario(this);
        CargaCorrecta = true;
        RestablecerPuntero();
    } catch (const std::exception& e) {
        CargaCorrecta = false;
        MostrarError(e);
        return;
    }
    carga_opciones_etiquetas();
}

// With no printer the list stays empty here, and loading the options then adds the stored font
// name to it.
void frmOpcionesEtiquetas::carga_fuentes()
{
    comFuente->clear();
    if (HayImpresoras())
        comFuente->addItems(ListaFuentes);
    if (comFuente->count() > 0)
        comFuente->setCurrentIndex(0);
}

void frmOpcionesEtiquetas::carga_opciones_etiquetas()
{
    try {
        for (int i = 0; i < 15; ++i)
            bdCampo[size_t(i)]->setText(LeerConfiguracion(kSeccionEtiquetas, ClaveOpcion(i)));
        QString fuente = LeerConfiguracion(kSeccionEtiquetas, QStringLiteral("EtiNombreFuente"));
        if (fuente.isEmpty())
            fuente = QStringLiteral("Arial");
        // A name the list lacks (no printer, or a font since removed) is kept, not lost.
        int posicion = comFuente->findText(fuente, Qt::MatchFixedString);
        if (posicion < 0) {
            comFuente->insertItem(0, fuente);
            posicion = 0;
        }
        comFuente->setCurrentIndex(posicion);
        QCheckBox* casillas[3] = {chkNegrita, chkCursiva, chkSubrayado};
        for (int i = 0; i < 3; ++i)
            casillas[i]->setChecked(LeerMarcaEtiquetas(kMarcasFuente[i]));
        // Defaults are filled in by a second pass, wherever the stored text came back empty. Field
        // 14 gets its default the same way.
        for (int i = 0; i < 15; ++i)
            if (bdCampo[size_t(i)]->text().isEmpty())
                bdCampo[size_t(i)]->setText(TextoMedidaEtiqueta(kClavesEtiquetas[size_t(i)].defecto));
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

void frmOpcionesEtiquetas::guarda_opciones_etiquetas()
{
    // Each key has its own try block, so one that fails to save shows its error and the rest are
    // still written.
    const auto guardar = [](const QString& clave, const QString& valor) {
        try {
            GuardarConfiguracion(kSeccionEtiquetas, clave, valor);
        } catch (const std::exception& e) {
            MostrarError(e);
        }
    };
    for (int i = 0; i < 14; ++i)
        guardar(ClaveOpcion(i), bdCampo[size_t(i)]->text());
    guardar(QStringLiteral("EtiNombreFuente"), comFuente->currentText());
    guardar(ClaveOpcion(14), bdCampo[14]->text());
    const QCheckBox* casillas[3] = {chkNegrita, chkCursiva, chkSubrayado};
    for (int i = 0; i < 3; ++i)
        guardar(QString::fromUtf8(kMarcasFuente[i]),
                casillas[i]->checkState() != Qt::Unchecked ? QStringLiteral("Si") : QStringLiteral("No"));
}

void frmOpcionesEtiquetas::cierra_opciones_etiquetas()
{
    done(QDialog::Accepted);
}

void frmOpcionesEtiquetas::btnAceptar_Click()
{
    guarda_opciones_etiquetas();
    cierra_opciones_etiquetas();
}

void frmOpcionesEtiquetas::btnCancelar_Click()
{
    reject();
}

void frmOpcionesEtiquetas::btnTeclado_Click()
{
    // `campoActual_` is the last field that had focus, and it keeps its value when focus moves to
    // the button. It is negative until a field has been entered, and then there is nothing to
    // edit.
    if (campoActual_ < 0)
        return;
    QLineEdit* campo = bdCampo[size_t(campoActual_)];
    const std::optional<QString> texto = MostrarTeclado(2, campo->text());
    // No result leaves the field untouched, which differs from an empty text, which would clear
    // it.
    if (!texto)
        return;
    campo->setText(*texto);
    campo->setFocus();
    // Called directly so that the new figure is formatted at once, since focus has just gone back
    // to the field.
    bdCampo_LostFocus(campoActual_);
}

// Adds the step to the figure in the field and holds the result within the limits of its table
// entry. The font size is rounded to a whole number: 10.4 with a step of 1 gives 11.4, shown as
// 11. A measure of 12.5 would become 13.5 and keep its decimals.
void frmOpcionesEtiquetas::updownCampo_Change(int indice, int paso)
{
    const ClaveEtiquetas& c = kClavesEtiquetas[size_t(indice)];
    QLineEdit* campo = bdCampo[size_t(indice)];
    const double valor = std::clamp(ConvertirTextoASingle(campo->text()) + paso, double(c.minimo), double(c.maximo));
    campo->setText(indice == 14 ? QString::number(qRound(valor)) : TextoMedidaEtiqueta(valor));
}

void frmOpcionesEtiquetas::bdCampo_LostFocus(int indice)
{
    // The millimetre fields show the figure they will be read as; the font size is left as typed.
    QLineEdit* campo = bdCampo[size_t(indice)];
    // An empty field is left empty instead of being turned into a number, so the next load can
    // give it its default.
    if (indice < 14 && !campo->text().isEmpty())
        campo->setText(TextoMedidaEtiqueta(ConvertirTextoASingle(campo->text())));
}

// Returns -1 for the dialog and the captions, which share the filter but are not fields.
int frmOpcionesEtiquetas::indiceDe(const QObject* objeto) const
{
    for (int i = 0; i < 15; ++i)
        if (bdCampo[size_t(i)] == objeto)
            return i;
    return -1;
}

bool frmOpcionesEtiquetas::eventFilter(QObject* objeto, QEvent* evento)
{
    const int i = indiceDe(objeto);
    switch (evento->type()) {
    case QEvent::FocusIn:
        if (i >= 0) {
            campoActual_ = i;
            // Deferred because a mouse press first gives focus and then places the cursor, which
            // would undo a selection made right now.
            QTimer::singleShot(0, bdCampo[size_t(i)], &QLineEdit::selectAll);
        }
        break;
    case QEvent::FocusOut:
        if (i >= 0)
            bdCampo_LostFocus(i);
        break;
    case QEvent::KeyPress: {
        if (i < 0)
            break;
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Keys that produce no text, such as the arrows, and Ctrl or Alt combinations go through
        // unfiltered, which keeps shortcuts working.
        if (tecla->text().isEmpty() || tecla->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            break;
        const int codigo = tecla->text().at(0).unicode();
        QLineEdit* campo = bdCampo[size_t(i)];
        // The text that will remain once the key replaces the selection: "12.5" with "2.5"
        // selected leaves "1". The decimal filter must judge the key against this, not against
        // characters about to vanish.
        QString fuera = campo->text();
        if (campo->hasSelectedText())
            fuera.remove(campo->selectionStart(), campo->selectedText().size());
        const int filtrada = i == 14 ? FiltrarTeclaNumerica(codigo) : FiltrarTeclaDecimal(codigo, true, fuera);
        // Zero means the key is refused; returning true swallows it before the field sees it.
        if (filtrada == 0)
            return true;
        // The filter swapped the character for another. It is inserted here, replacing any
        // selection, and the event is consumed so that the original key is not typed as well.
        if (filtrada != codigo) {
            campo->insert(QString(QChar(char16_t(filtrada))));
            return true;
        }
        break;
    }
    // Moving over the dialog, a caption or a field clears the status message; the event then
    // continues as usual.
    case QEvent::MouseMove:
    case QEvent::Enter:
        BorrarMensajeEstado();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace brv
