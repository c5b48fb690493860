/*
 * Builds the tile window over the shift functions of modTurnos and modInicioTicket, which read,
 * place and open the shifts. The constructor fills in the services, creates the controls and loads
 * the shifts once, so the tiles show the states found at construction. A touched tile leads to
 * on_pTurnos_clicked, which looks up the code and lets ElegirTurno do the work with those
 * services. A tile's index, its place in turnos_ and its entries in the three control vectors are
 * the same number, and paging relies on that. Callers set modelo after construction and before
 * exec(), then read Entrada.
 */
#include "pos/ventanas/frmInicioTicket.h"

#include "cash/devices/Cajon.h"
#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "core/UtilidadesSistema.h"
#include "core/modErrores.h"
#include "core/ventanas/Teclado.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "pos/ventanas/frmIntroducirImporte.h"
#include "ui/TobrelButton.h"
#include "ui/frmElegirEmpleado.h"

#include <QApplication>
#include <algorithm>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace brv {

namespace {

const QColor kVerdeAbierto(0, 255, 0);
const QColor kRojoCerrado(255, 0, 0);

// An empty optional means that the picker was left without a choice, which keeps that case apart
// from any text it could return.
std::optional<QString> elegirEmpleadoEnVentana()
{
    frmElegirEmpleado picker;
    picker.exec();
    if (!picker.Eleccion)
        return std::nullopt;
    return picker.Resultado;
}

void mostrarMaestroTurnos()
{
    AperturaVentana datos;
    datos.modal = true;
    AbrirVentanaRegistrada(QStringLiteral("frmTurnos"), datos);
}

// Opens the company database on first need and keeps it in the shared global, so later calls reuse
// the same connection. With no company file set, the object is returned unopened. A failure to
// open may throw, so the callers keep this call inside their try blocks.
dao::Database baseEmpresaTurnos()
{
    if (!BaseDatosEmpresaAbierta.isOpen() && !FicheroEmpresa.isEmpty())
        BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(FicheroEmpresa);
    return BaseDatosEmpresaAbierta;
}

} // namespace

frmInicioTicket::frmInicioTicket(QWidget* padre) : QDialog(padre)
{
    setObjectName(QStringLiteral("frmInicioTicket"));
    setWindowTitle(QStringLiteral("Entrada de Turno"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setFixedSize(623, 394);
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, Qt::white);
    setPalette(fondo);

    // These are defaults only: on_pTurnos_clicked reads servicios at the moment of the touch, so a
    // caller can replace them between construction and the first choice.
    servicios.elegirEmpleado = &elegirEmpleadoEnVentana;
    servicios.pedirImporte = [] { return frmIntroducirImporte::Compartida().Pedir(); };
    servicios.abrirMaestroTurnos = &mostrarMaestroTurnos;

    p = new QFrame(this);
    p->setObjectName(QStringLiteral("p"));
    p->setGeometry(3, 3, 618, 303);
    p->setAutoFillBackground(true);
    QPalette gris = p->palette();
    gris.setColor(QPalette::Window, QColor(224, 224, 224));
    p->setPalette(gris);

    auto boton = [this](const QString& texto, const QColor& color, int x) {
        auto* b = new TobrelButton(this);
        b->setCaption(texto);
        b->setGeometry(x, 310, 73, 80);
        b->setBackColor(color);
        b->setForeColor(QColor(Qt::white));
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
        // one. Here Enter only moves the focus.
        b->setAutoDefault(false);
        return b;
    };
    cmdAbrirCajon = boton(QStringLiteral("Abrir cajón"), QColor(101, 101, 103), 5);
    cmdAbrirCajon->setObjectName(QStringLiteral("cmdAbrirCajon"));
    btnCancelar = boton(QStringLiteral("&Cancelar"), QColor(173, 25, 21), 545);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    connect(cmdAbrirCajon, &QPushButton::clicked, this, &frmInicioTicket::on_cmdAbrirCajon_Click);
    connect(btnCancelar, &QPushButton::clicked, this, &frmInicioTicket::on_btnCancelar_Click);

    // Paging, shown only when the shifts do not fit in one page.
    btnPaginaAnterior = new QPushButton(QStringLiteral("◀ Anterior"), this);
    btnPaginaAnterior->setObjectName(QStringLiteral("btnPaginaAnterior"));
    btnPaginaAnterior->setGeometry(150, 310, 100, 80);
    btnPaginaSiguiente = new QPushButton(QStringLiteral("Siguiente ▶"), this);
    btnPaginaSiguiente->setObjectName(QStringLiteral("btnPaginaSiguiente"));
    btnPaginaSiguiente->setGeometry(373, 310, 100, 80);
    lPagina = new QLabel(this);
    lPagina->setObjectName(QStringLiteral("lPagina"));
    lPagina->setAlignment(Qt::AlignCenter);
    lPagina->setGeometry(255, 310, 113, 80);
    for (QPushButton* b : {btnPaginaAnterior, btnPaginaSiguiente})
        b->setAutoDefault(false);
    // No bounds check is needed in these two handlers, because MostrarPagina clamps the page it is
    // given.
    connect(btnPaginaAnterior, &QPushButton::clicked, this, [this] { MostrarPagina(pagina_ - 1); });
    connect(btnPaginaSiguiente, &QPushButton::clicked, this, [this] { MostrarPagina(pagina_ + 1); });

    cargar();
}

// Adds one tile with its two captions. The index counts through all pages, and
// DisponerCasillaTurno turns it into a place and a page. A null colour leaves the tile unstyled,
// without a state.
void frmInicioTicket::crearCasilla(int indice, const QString& codigo, const QString& nombre, const QColor* color)
{
    const CasillaTurno c = DisponerCasillaTurno(indice);
    auto* tile = new QPushButton(p);
    tile->setObjectName(QStringLiteral("pTurnos%1").arg(indice));
    tile->setGeometry(c.cuadro);
    tile->setAutoDefault(false);
    tile->setFlat(true);
    tile->setAutoFillBackground(true);
    if (color)
        tile->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #606060; }")
                                .arg(color->name()));
    // The index is captured by value, so each tile keeps its own number after this call ends.
    connect(tile, &QPushButton::clicked, this, [this, indice] { on_pTurnos_clicked(indice); });
    // The whole name, wrapped on the tile: the caption under it holds one short line.
    auto* rotulo = new QLabel(nombre, tile);
    rotulo->setObjectName(QStringLiteral("rotulo"));
    rotulo->setGeometry(tile->rect().adjusted(4, 4, -4, -4));
    rotulo->setAlignment(Qt::AlignCenter);
    rotulo->setWordWrap(true);
    // The label covers nearly the whole tile, so it must let the mouse through or touches would
    // never reach the button.
    rotulo->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont letra = rotulo->font();
    letra.setBold(true);
    letra.setPointSizeF(letra.pointSizeF() * 1.15);
    rotulo->setFont(letra);
    auto etiqueta = [this](const QString& texto, const QRect& donde) {
        auto* l = new QLabel(texto, p);
        l->setGeometry(donde);
        l->setAlignment(Qt::AlignCenter);
        // A text too wide for its caption is cut with an ellipsis, and the tooltip keeps it whole.
        l->setText(l->fontMetrics().elidedText(texto, Qt::ElideRight, donde.width()));
        l->setToolTip(texto);
        return l;
    };
    // The three vectors grow together, one entry each per tile. MostrarPagina walks them with a
    // single index, so none may be skipped here.
    pTurnos.push_back(tile);
    lCodigo.push_back(etiqueta(codigo, c.codigo));
    lNombre.push_back(etiqueta(nombre, c.nombre));
}

void frmInicioTicket::cargar()
{
    CentrarFormulario(this);
    // A failed read is reported but does not stop the window: turnos_ stays empty and the code
    // below falls back to the single placeholder tile.
    try {
        dao::Database bd = baseEmpresaTurnos();
        turnos_ = LeerTurnosTactiles(bd);
    } catch (const std::exception& e) {
        RestablecerPuntero();
        MostrarError(e);
    }
    if (turnos_.empty()) {
        // The designed tile, with its design captions and no state colour.
        crearCasilla(0, QStringLiteral("0"), QStringLiteral("Turno"), nullptr);
    }
    for (size_t k = 0; k < turnos_.size(); ++k) {
        const TurnoTactil& t = turnos_[k];
        // The loop index, not the shift code, identifies the tile. Codes may have gaps, positions
        // do not.
        crearCasilla(int(k), QString::number(t.codigo), t.nombre, t.abierto() ? &kVerdeAbierto : &kRojoCerrado);
    }
    MostrarPagina(0);
    RestablecerPuntero();
}

void frmInicioTicket::MostrarPagina(int pagina)
{
    // With two pages, asking for page 2 gives 1 and asking for -1 gives 0. The clamp needs
    // Paginas() to be at least 1, also for an empty list.
    pagina_ = std::clamp(pagina, 0, Paginas() - 1);
    for (size_t k = 0; k < pTurnos.size(); ++k) {
        // Tiles of other pages are hidden, not destroyed, so turning a page reads nothing from the
        // database.
        const bool visible = DisponerCasillaTurno(int(k)).pagina == pagina_;
        pTurnos[k]->setVisible(visible);
        lCodigo[k]->setVisible(visible);
        lNombre[k]->setVisible(visible);
    }
    const bool paginas = Paginas() > 1;
    btnPaginaAnterior->setVisible(paginas);
    btnPaginaSiguiente->setVisible(paginas);
    lPagina->setVisible(paginas);
    btnPaginaAnterior->setEnabled(pagina_ > 0);
    btnPaginaSiguiente->setEnabled(pagina_ + 1 < Paginas());
    lPagina->setText(QStringLiteral("Página %1 de %2").arg(pagina_ + 1).arg(Paginas()));
}

void frmInicioTicket::on_pTurnos_clicked(int indice)
{
    // The placeholder tile has index 0 but no entry in turnos_, so it passes code 0 instead of
    // reading beyond the list.
    const qint32 codigo = indice < int(turnos_.size()) ? turnos_[size_t(indice)].codigo : 0;
    try {
        dao::Database bd = baseEmpresaTurnos();
        // When the outcome does not count as an entry, the window stays open on the same page for
        // another touch.
        if (!EntradaTrasEleccion(ElegirTurno(bd, codigo, servicios)))
            return;
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    Entrada = true;
    accept();
}

// With modelo 1 the window may never appear: if the last shift can be taken, the call returns at
// once. If it cannot, or the attempt throws, the tiles are shown as usual.
int frmInicioTicket::exec()
{
    if (modelo == 1) {
        try {
            dao::Database bd = baseEmpresaTurnos();
            if (TomarUltimoTurnoAbierto(bd)) {
                Entrada = true;
                // accept() is not called on this path, so the result is set by hand to keep
                // result() in step with the returned value.
                setResult(Accepted);
                return Accepted;
            }
        } catch (const std::exception& e) {
            MostrarError(e);
        }
    }
    return QDialog::exec();
}

void frmInicioTicket::on_cmdAbrirCajon_Click()
{
    AbrirCajon();
    Esperar(100);
    QApplication::processEvents();
}

void frmInicioTicket::on_btnCancelar_Click()
{
    reject();
}

// The Cancel button and the close box both end here, so Entrada is false after either, even if the
// same window took a shift earlier.
void frmInicioTicket::reject()
{
    Entrada = false;
    QDialog::reject();
}

// Enter and Escape are consumed here. If Escape reached QDialog it would call reject() and close
// the window.
void frmInicioTicket::keyPressEvent(QKeyEvent* evento)
{
    const int k = evento->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape) {
        // Enter and Escape move the focus; Escape does not close the window.
        ConvertirTeclaEnTabulador(k == Qt::Key_Escape ? 27 : 13);
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

} // namespace brv
