/*
 * Runs a window that browses, edits, adds, copies and deletes the records of one database table,
 * laid out by the description handed to the constructor. cargar() builds the controls, opens the
 * table cursor and shows a record; from then on toolbar buttons and keys lead to the same command
 * methods, which settle unsaved changes, move or write the cursor rs_, and refill the fields
 * through lee_registro(). The first entry of d_.campos is treated throughout as the key of the
 * table, so that list may not be empty. The methods share the flags in estado_, the bookmark
 * marcaRegistro_ of the record on screen, and the counter cargando_, which keeps the program's own
 * writes into the fields from counting as edits.
 */
#include "ui/VentanaFichero.h"
#include "ui/AyudasFichero.h"
#include "ui/CursorFichero.h"

#include "core/Dialogos.h"
#include "core/LimitesValores.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/ModNumeracion.h"
#include "core/ModUsuarios.h"
#include "core/RegistroVentanas.h"
#include "core/modAyuda.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AyudasFormulario.h"
#include "core/ventanas/AyudasVentanas.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/Teclado.h"
#include "core/ventanas/VentanaPrincipal.h"
#include "core/ventanas/frmCantidadPrecio.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace brv {

namespace {

// A record page that scrolls when the window is shorter than the page, but
// asks for the page's whole size, so the window opens as large as its page
// where the screen has room.
class PaginaDesplazable : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override
    {
        // Until a page has been set there is nothing to measure, and the base class's hint stands
        // in.
        const QSize pagina = widget() ? widget()->sizeHint() : QScrollArea::sizeHint();
        // Adds room for the vertical scroll bar and for the frame on both sides: with a 17-pixel
        // bar and no frame, a page of 400 by 300 asks for 417 by 300.
        return pagina + QSize(verticalScrollBar()->sizeHint().width() + 2 * frameWidth(), 2 * frameWidth());
    }
};

// Decides whether a column's values are handled as numbers. valorDeTexto(), claveDeTexto() and
// comprobarCifrasAlSalir() branch on it; Currency counts as a number, dates and booleans do not.
bool esNumerico(int tipo)
{
    switch (tipo) {
    case dao::dbByte: case dao::dbInteger: case dao::dbLong: case dao::dbCurrency: case dao::dbSingle:
    case dao::dbDouble:
        return true;
    default:
        return false;
    }
}

// A subset of esNumerico(): the types that valorDeTexto() stores as a qint32. Currency, Single and
// Double stay out because they may carry decimals.
bool esEntero(int tipo)
{
    return tipo == dao::dbByte || tipo == dao::dbInteger || tipo == dao::dbLong;
}

// The name of a field as its caption gives it, without "&" and the closing colon.
QString nombreDeRotulo(const QString& rotulo)
{
    QString campo = rotulo;
    campo.remove(QLatin1Char('&'));
    // Colons and blanks are stripped in whatever order they come at the end, so "&Nombre : " gives
    // "Nombre".
    while (campo.endsWith(QLatin1Char(':')) || campo.endsWith(QLatin1Char(' ')))
        campo.chop(1);
    return campo;
}

// A typed text as the value a column of that field stores. A number column
// takes only a figure within the bound of an amount (and, for a whole-number
// column, a whole number its column holds): any other text is refused with
// the field's caption, never stored as 0.
QVariant valorDeTexto(const dao::Field& f, const QString& texto, const QString& rotulo)
{
    if (esNumerico(f.Type)) {
        // The limits worked out below are tested for whole-number columns only; a decimal column
        // depends on this reader returning no value for a text it does not accept.
        const std::optional<double> v = LeerCifraTecleada(texto, ClaseCifra::Importe);
        // A Long column has no case of its own and takes the amount bound in both directions.
        const double minimo = f.Type == dao::dbByte ? 0 : f.Type == dao::dbInteger ? -32768 : -kImporteMaximo;
        const double maximo = f.Type == dao::dbByte ? 255 : f.Type == dao::dbInteger ? 32767 : kImporteMaximo;
        // The missing value is tested first, because an empty optional may not be dereferenced.
        // For an Integer column 32767 passes, while 32768 exceeds the maximum and 12.5 differs
        // from its truncated value, so both are refused.
        if (!v || (esEntero(f.Type) && (*v != std::trunc(*v) || *v < minimo || *v > maximo)))
            throw DatoNoValido(QStringLiteral("«%1» no es un número válido.").arg(nombreDeRotulo(rotulo)));
        if (esEntero(f.Type))
            return qint32(*v);
        return *v;
    }
    switch (f.Type) {
    case dao::dbDate:
        // An empty date gets past this check and goes to the converter; what is refused is a text
        // that is there but cannot be read as a date.
        if (!texto.isEmpty() && !LeerFechaRegional(texto))
            throw DatoNoValido(QStringLiteral("«%1» no es una fecha válida.").arg(nombreDeRotulo(rotulo)));
        return ConvertirTextoAFecha(texto);
    case dao::dbBoolean:
        // Anything but "Si", in whichever letter case, is stored as false, an empty field
        // included; this case refuses nothing.
        return texto.compare(QStringLiteral("Si"), Qt::CaseInsensitive) == 0;
    default:
        // A memo keeps its tabs and line breaks; no text keeps another control character.
        ExigirTexto(texto, QStringLiteral("El campo «%1»").arg(nombreDeRotulo(rotulo)), f.Type == dao::dbMemo);
        // An empty text becomes a null value where the column does not take zero-length strings,
        // and stays an empty string where it does.
        if (texto.isEmpty() && !f.AllowZeroLength)
            return QVariant();
        return texto;
    }
}

// What a window of one record keeps of the toolbar and of the keys.
bool esBotonRegistroUnico(const QString& clave)
{
    // The keys are compared as text with the entries of kBotonesFichero, so a key renamed there
    // has to be renamed here too.
    return clave == QLatin1String("guardar") || clave == QLatin1String("cancelar") || clave == QLatin1String("actualizar")
           || clave == QLatin1String("ayuda") || clave == QLatin1String("salir");
}

// The keyboard's counterpart of esBotonRegistroUnico(). tecla() turns an action that is not listed
// here into Ninguna, so the key goes on to the Escape and Enter handling instead of running a
// command.
bool esAccionRegistroUnico(AccionTecla a)
{
    return a == AccionTecla::Ninguna || a == AccionTecla::Ayuda || a == AccionTecla::Guardar || a == AccionTecla::Cancelar
           || a == AccionTecla::Actualizar || a == AccionTecla::Salir;
}

} // namespace

// Keeps the description and hooks the window into the application, but builds no record controls:
// cargar() has to be called for that. activar() closes a window whose cargaCorrecta_ is false.
VentanaFichero::VentanaFichero(DescripcionFichero descripcion, QWidget* padre)
    : QWidget(padre), d_(std::move(descripcion))
{
    setWindowTitle(d_.titulo);
    // A window may word its own save question; when it gives none, the question is composed from
    // the words of its description.
    preguntaGuardar_ = d_.preguntaGuardar.isEmpty() ? PreguntaGuardarCompuesta(d_.palabras) : d_.preguntaGuardar;
    activacion_ = new ActivacionVentana(this, [this] { activar(); });
    // A filter on the whole application lets eventFilter() see the keys and focus changes of
    // controls at any depth of the window. The destructor takes it out again.
    qApp->installEventFilter(this);
}

// Takes the application filter out before anything else, so no event reaches a window being taken
// down, then closes the cursor if closeEvent() has not done so. An exception must not leave a
// destructor, hence the silent catch.
VentanaFichero::~VentanaFichero()
{
    qApp->removeEventFilter(this);
    if (rs_.isOpen()) {
        try {
            rs_.Close();
        } catch (const std::exception&) {
            // The window is going; the connection closes the cursor with it.
        }
    }
}

// ------------------------------------------------------------------ building

void VentanaFichero::construir()
{
    // The steps depend on each other: the arrays are sized before controls are put in them, and
    // the fields come after the tab pages and the upper panel, because rejilla() and filaLibre()
    // look up grids made by those steps.
    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(6, 6, 6, 6);

    toolFichero = new QToolBar(this);
    toolFichero->setObjectName(QStringLiteral("toolFichero"));
    toolFichero->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Mouse moves are then reported without a pressed button, which the MouseMove branch of
    // eventFilter() needs for the hints of the bar.
    toolFichero->setMouseTracking(true);
    for (const char* c : kBotonesFichero) {
        const QString clave = QString::fromUtf8(c);
        if (!d_.duplicar && clave == QLatin1String("duplicar"))
            continue;
        if (d_.registroUnico && !esBotonRegistroUnico(clave))
            continue;
        const TextosBoton t = TextosBotonFichero(clave, d_.palabras);
        QAction* a = toolFichero->addAction(t.texto);
        a->setObjectName(clave);
        a->setToolTip(t.consejo);
        a->setStatusTip(t.pista);
        // The key is captured by value, since the loop's variable is long gone when the button is
        // pressed.
        connect(a, &QAction::triggered, this, [this, clave] { ejecutarBoton(clave); });
        // A separator follows the last button of a group. In a window of one record actualizar
        // closes a group as well, because buscar is left out there.
        if (clave == QLatin1String("cancelar") || clave == QLatin1String("eliminar") || clave == QLatin1String("ultimo")
            || clave == QLatin1String("buscar") || (d_.registroUnico && clave == QLatin1String("actualizar")))
            toolFichero->addSeparator();
        if (clave == QLatin1String("buscar") && d_.ordenNombre) {
            // One of the two order buttons is always down: code order at the start.
            auto* grupo = new QActionGroup(toolFichero);
            grupo->setExclusive(true);
            const std::pair<const char*, std::array<const char*, 3>> ordenes[] = {
                {"orden codigo", {"O.Código", "Orden por referencia (Ctrl+O)", "Orden por código."}},
                {"orden nombre", {"O.Nombre", "Orden por descripción (Ctrl+R)", "Orden por nombre."}}};
            for (const auto& [k, textos] : ordenes) {
                const QString clave2 = QString::fromUtf8(k);
                QAction* o = toolFichero->addAction(QString::fromUtf8(textos[0]));
                // ordenar() finds the two order buttons by these object names, so they have to
                // match the strings used there.
                o->setObjectName(clave2);
                o->setToolTip(QString::fromUtf8(textos[1]));
                o->setStatusTip(QString::fromUtf8(textos[2]));
                o->setCheckable(true);
                o->setChecked(clave2 == QLatin1String("orden codigo"));
                grupo->addAction(o);
                connect(o, &QAction::triggered, this, [this, clave2] { ejecutarBoton(clave2); });
            }
            toolFichero->addSeparator();
        }
    }
    AplicarFuenteBarraHerramientas(toolFichero, QFont(QStringLiteral("Tahoma"), 8));
    // Buttons a finger can hit on the salon's touch screen.
    for (QAction* a : toolFichero->actions())
        if (QWidget* boton = toolFichero->widgetForAction(a); boton && !a->isSeparator())
            boton->setMinimumSize(56, 48);
    toolFichero->installEventFilter(this);
    principal->addWidget(toolFichero);

    // bdCampo and etiCampo are addressed by a field's own indice and not by its position in
    // d_.campos, so the highest index sets their size. With fields 0, 1 and 7 and the list label
    // at 4 they get 8 slots; slots that receive no control stay null.
    int maximo = d_.etiquetaLista;
    for (const CampoFichero& c : d_.campos)
        maximo = std::max(maximo, c.indice);
    bdCampo.assign(size_t(maximo + 1), nullptr);
    etiCampo.assign(size_t(maximo + 1), nullptr);

    int anchoLista = 0;
    // A window of one record gets no list at all, which is why seleccionarEnLista() tests lvLista
    // before using it.
    if (!d_.registroUnico) {
        etiCampo[d_.etiquetaLista] = new QLabel(QStringLiteral("Lista (F12)"), this);
        lvLista = new QTableView(this);
        modelo_.fijarColumnas(d_.columnas);
        PrepararListaFichero(lvLista, &modelo_);
        for (size_t i = 0; i < d_.columnas.size(); ++i) {
            const int ancho = TwipsAPixeles(d_.columnas[i].anchoTwips);
            lvLista->setColumnWidth(int(i), ancho);
            anchoLista += ancho;
        }
        etiCampo[d_.etiquetaLista]->setBuddy(lvLista);
        connect(lvLista, &QTableView::clicked, this, &VentanaFichero::clicLista);
        connect(lvLista->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int columna) { OrdenarListaPorColumna(lvLista, columna); });
    }

    tabFichero = new QTabWidget(this);
    tabFichero->setObjectName(QStringLiteral("tabFichero"));
    tabFichero->setTabBarAutoHide(true);
    // irAPagina() raises pasandoPagina_ because it places the focus itself, and cargando_ covers
    // page changes while the window is being built. A page beyond the end of extremosPaginas_ has
    // no chained control, so the focus is left alone.
    connect(tabFichero, &QTabWidget::currentChanged, this, [this](int pagina) {
        // A chained record page chosen by the user takes the focus to its first control.
        if (pasandoPagina_ || cargando_ > 0 || pagina < 0 || pagina >= int(extremosPaginas_.size()))
            return;
        if (QWidget* primero = extremosPaginas_[size_t(pagina)].first; primero->isEnabled())
            primero->setFocus(Qt::TabFocusReason);
    });
    for (const QString& titulo : d_.pestanas) {
        // Each page scrolls when the screen is shorter than it, so the window
        // always fits the main window and no field is out of reach.
        auto* desplazable = new PaginaDesplazable(tabFichero);
        desplazable->setFrameShape(QFrame::NoFrame);
        // With the horizontal bar switched off, a page that follows the width of the view is what
        // keeps its right-hand side in reach.
        desplazable->setWidgetResizable(true);
        desplazable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* pagina = new QWidget(desplazable);
        auto* r = new QGridLayout(pagina);
        r->setColumnStretch(1, 1);
        // The grids are kept in the order of the tabs, so a field's pestana serves both as page
        // number and as the index rejilla() uses.
        rejillas_.push_back(r);
        desplazable->setWidget(pagina);
        tabFichero->addTab(desplazable, titulo);
    }

    // The record: the fields kept in sight above the pages, then the pages;
    // with the list on a tab of its own, on the record's tab.
    QWidget* paginaFicha = nullptr;
    // Three arrangements come out of what follows: the record alone, record and list on two tabs,
    // or the list beside the record. paginaFicha is set only for the second; in the others ficha
    // starts as a layout without a parent and is added to one further down.
    if (d_.listaEnPestana && !d_.registroUnico) {
        tabLista = new QTabWidget(this);
        tabLista->setObjectName(QStringLiteral("tabLista"));
        paginaFicha = new QWidget(tabLista);
    }
    auto* ficha = paginaFicha ? new QVBoxLayout(paginaFicha) : new QVBoxLayout;
    ficha->setContentsMargins(0, 0, 0, 0);
    // A negative pestana marks a field kept above the pages. The upper panel is made only when at
    // least one field asks for it, so rejillaSuperior_ is assigned only in that case.
    const bool haySuperior =
        std::any_of(d_.campos.begin(), d_.campos.end(), [](const CampoFichero& c) { return c.pestana < 0; });
    if (haySuperior) {
        auto* superior = new QWidget(paginaFicha ? paginaFicha : this);
        superior->setObjectName(QStringLiteral("panelSuperior"));
        rejillaSuperior_ = new QGridLayout(superior);
        rejillaSuperior_->setContentsMargins(0, 0, 0, 0);
        ficha->addWidget(superior);
    }
    ficha->addWidget(tabFichero, 1);

    if (d_.registroUnico) {
        principal->addLayout(ficha, 1);
    } else if (d_.listaEnPestana) {
        // The order of these two tabs is relied on elsewhere: MostrarFicha() selects index 0,
        // MostrarLista() index 1, and the handler below takes page 1 to be the list.
        tabLista->addTab(paginaFicha, QStringLiteral("Ficha (F11)"));
        tabLista->addTab(lvLista, QStringLiteral("Lista (F12)"));
        etiCampo[d_.etiquetaLista]->hide(); // the tab names the list
        // Connected after both tabs are in place, so adding them does not move the focus.
        connect(tabLista, &QTabWidget::currentChanged, this, [this](int pagina) {
            if (pagina == 1)
                lvLista->setFocus();
            else if (QLineEdit* nombre = campoNombre(); nombre && nombre->isEnabled())
                nombre->setFocus();
        });
        principal->addWidget(tabLista, 1);
    } else {
        auto* cuerpo = new QHBoxLayout;
        principal->addLayout(cuerpo, 1);
        auto* columnaLista = new QVBoxLayout;
        columnaLista->addWidget(etiCampo[d_.etiquetaLista]);
        // Keeps the list at least as wide as its columns together: widths of 80 and 200 pixels
        // give a minimum of 304.
        lvLista->setMinimumWidth(anchoLista + 24);
        columnaLista->addWidget(lvLista, 1);
        cuerpo->addLayout(columnaLista);
        cuerpo->addLayout(ficha, 1);
    }

    for (const CampoFichero& c : d_.campos) {
        QGridLayout* r = rejilla(c.pestana);
        // The free row is read from the grid as it stands, so on each page the fields follow one
        // another in the order of d_.campos.
        const int fila = filaLibre(c.pestana);
        auto* eti = new QLabel(c.etiqueta, r->parentWidget());
        auto* ed = new QLineEdit(r->parentWidget());
        ed->setObjectName(QStringLiteral("bdCampo%1").arg(c.indice));
        ed->setProperty("Index", c.indice);
        ed->setMinimumHeight(32);
        // A length of 0 or less means no limit from the description, and the editor keeps Qt's
        // default.
        if (c.longitud > 0)
            ed->setMaxLength(c.longitud);
        if (c.numerico)
            InstalarFiltroCampo(ed, TipoCampo::Numerico);
        eti->setBuddy(ed);
        r->addWidget(eti, fila, 0);
        r->addWidget(ed, fila, 1);
        bdCampo[size_t(c.indice)] = ed;
        etiCampo[size_t(c.indice)] = eti;
        // textChanged also fires when the program writes a field, which is why alCambiar() looks
        // at cargando_ before it marks the record as changed.
        connect(ed, &QLineEdit::textChanged, this, [this] { alCambiar(); });
        // The key field is told apart by its address, here and in other loops of this class. That
        // works because c is a reference into d_.campos; a copy would never match.
        if (d_.codigoEntero && &c == &d_.campos.front() && c.longitud > 0)
            // A longer code the program wrote, once cut down by the user to
            // what can be typed, leaves the field at its typed limit again.
            connect(ed, &QLineEdit::textEdited, ed, [ed, largo = c.longitud](const QString& texto) {
                // textEdited comes from the user and not from setText(), so the wider limit set by
                // escribirCodigo() is not undone by its own write. With a limit of 4, a written
                // 12345 keeps room for five characters until the user deletes one.
                if (texto.size() <= largo)
                    ed->setMaxLength(largo);
            });
        ed->installEventFilter(this);
    }

    if (d_.botonTeclado) {
        btnTeclado = new QPushButton(QStringLiteral("Teclado"), this);
        btnTeclado->setObjectName(QStringLiteral("btnTeclado"));
        btnTeclado->setToolTip(QStringLiteral("Activa la ventana del teclado en pantalla"));
        // Pressing the button must not take the focus out of the field being edited; teclado()
        // then writes to the field recorded in campoActual_.
        btnTeclado->setFocusPolicy(Qt::NoFocus);
        btnTeclado->setMinimumSize(110, 48);
        connect(btnTeclado, &QPushButton::clicked, this, &VentanaFichero::teclado);
        auto* pie = new QHBoxLayout;
        pie->addStretch(1);
        pie->addWidget(btnTeclado);
        principal->addLayout(pie);
    }
}

// Needs the open cursor, because the filter is chosen by the column type that rs_ reports;
// cargar() therefore calls it after abrirTabla().
void VentanaFichero::comprobarCifrasAlSalir()
{
    // A field of a number column that its window gave no check of its own
    // checks what is typed on leaving: a text that is no number (or no
    // figure within bounds) is said, and the field takes back its value.
    for (const CampoFichero& c : d_.campos) {
        QLineEdit* ed = campo(c.indice);
        // A field that already has a filter keeps it, such as the one construir() installs for
        // c.numerico. An optional column the table lacks has no type to read.
        if (!ed || TieneFiltroCampo(ed) || !tieneColumna(c))
            continue;
        const int tipo = rs_.FieldInfo(c.columna).Type;
        // Byte, Integer and Long columns get the Numerico filter; Currency, Single and Double get
        // the signed decimal one.
        if (esNumerico(tipo))
            InstalarFiltroCampo(ed, esEntero(tipo) ? TipoCampo::Numerico : TipoCampo::DecimalConSigno);
    }
}

// A negative page gives the grid above the pages; any other number indexes rejillas_, whose at()
// throws when there is no such page.
QGridLayout* VentanaFichero::rejilla(int pestana) const
{
    return pestana < 0 ? rejillaSuperior_ : rejillas_.at(size_t(pestana));
}

// QGridLayout reports one row even when it is empty, so rowCount() alone would leave row 0 unused.
// The item count tells the cases apart: an empty grid gives 0, a grid with a field in row 0 gives
// 1.
int VentanaFichero::filaLibre(int pestana) const
{
    QGridLayout* r = rejilla(pestana);
    return r->count() == 0 ? 0 : r->rowCount();
}

// Builds the window, opens its table, fills the list and shows the first or last record, or the
// empty state when there is none. A failure to open or read is reported and kept in
// cargaCorrecta_, which makes activar() close the window and closeEvent() skip the save question.
void VentanaFichero::cargar()
{
    // Texts set while the controls are being built must not mark a record as changed.
    ++cargando_;
    construir();
    // Has to run before the stretch below is set, since the stretch goes to the row after the last
    // one in use.
    crearControles();
    // Whatever the grids hold, it sits at the top of its page.
    for (QGridLayout* r : rejillas_)
        r->setRowStretch(r->rowCount(), 1);
    --cargando_;
    try {
        // The order counts: the checks need the column types, the list needs bd_, and irExtremo()
        // needs HayRegistros, and abrirTabla() provides them all.
        abrirTabla();
        comprobarCifrasAlSalir();
        if (!d_.registroUnico)
            modelo_.cargar(bd_, d_.tabla, d_.campos.front().columna);
        if (estado_.HayRegistros)
            irExtremo(d_.abrirEnPrimero);
        lee_registro();
        cargaCorrecta_ = true;
    } catch (const std::exception& e) {
        cargaCorrecta_ = false;
        MostrarError(e);
    }
    // Wide enough for the whole toolbar, never wider than the salon's
    // 1024-pixel screen, and short enough to leave room for a title bar on
    // it (the pages scroll when the window is shorter than they are).
    QSize limite(1024, 740);
    if (const QScreen* s = screen())
        limite = limite.boundedTo(s->availableGeometry().size() - QSize(0, kAltoBarraTitulo));
    // The upper limit is applied last, so on a small screen it wins over the minimum of 640 by
    // 420. With 728 usable pixels of height, the limit is 728 less the title bar and not 740.
    resize(sizeHint().expandedTo(QSize(640, 420)).boundedTo(limite));
    CentrarFormulario(this);
}

// Hands out the global company database, opening it at first use. With no file name set it is
// returned as it is, still closed.
dao::Database VentanaFichero::abrirBase()
{
    if (!BaseDatosEmpresaAbierta.isOpen() && !FicheroEmpresa.isEmpty())
        BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(FicheroEmpresa);
    return BaseDatosEmpresaAbierta;
}

// The cursor rs_ is not involved in this lookup, so the record on screen keeps its position.
bool VentanaFichero::existeClave(const QVariant& clave)
{
    return ExisteClave(d_.tabla, clave);
}

// Opens the cursor, or reopens it, and refreshes what hangs on it: the order in force, the type of
// the key and whether there are records. A new cursor knows nothing of the record shown before, so
// a caller that wants to stay there has to find it again by its key.
bool VentanaFichero::abrirTabla()
{
    bd_ = abrirBase();
    if (rs_.isOpen())
        rs_.Close();
    // Opened as a table because Seek and the choice of an index belong to table-type recordsets.
    rs_ = bd_.OpenRecordset(d_.tabla, dao::dbOpenTable);
    rs_.setIndex(indiceOrden_);
    tipoClave_ = rs_.FieldInfo(d_.campos.front().columna).Type;
    // An empty recordset reports Bof and Eof at the same time; with at least one record, a newly
    // opened cursor does not.
    estado_.HayRegistros = !(rs_.Bof() && rs_.Eof());
    return estado_.HayRegistros;
}

// ------------------------------------------------------------------ helpers

bool VentanaFichero::tieneColumna(const CampoFichero& c) const
{
    // Only optional columns are looked up in the table. One that is not optional counts as present
    // without asking.
    return !c.opcional || rs_.hasField(c.columna);
}

// Gives null for an index out of range and for a slot without a field, so the result has to be
// tested unless the index comes from an entry of d_.campos, whose slots construir() fills.
QLineEdit* VentanaFichero::campo(int indice) const
{
    return indice >= 0 && indice < int(bdCampo.size()) ? bdCampo[size_t(indice)] : nullptr;
}

QString VentanaFichero::textoCampo(int indice) const
{
    QLineEdit* c = campo(indice);
    return c ? c->text() : QString();
}

// With campoNombre below zero the second field described is the name, if there is one; otherwise
// it is the field with that indice. Null means there is no name field, and callers have to allow
// for it.
const CampoFichero* VentanaFichero::descripcionNombre() const
{
    if (d_.campoNombre < 0)
        return d_.campos.size() > 1 ? &d_.campos[1] : nullptr;
    for (const CampoFichero& c : d_.campos)
        if (c.indice == d_.campoNombre)
            return &c;
    return nullptr;
}

QLineEdit* VentanaFichero::campoNombre() const
{
    const CampoFichero* c = descripcionNombre();
    return c ? campo(c->indice) : nullptr;
}

// Picks between a proposal kept within the length of the code field and the plain next number. It
// may throw, and an empty result is taken by nuevo_registro() to mean that no code is left.
QString VentanaFichero::codigoPropuesto()
{
    const CampoFichero& c = d_.campos.front();
    if (!d_.codigoAcotado || c.longitud <= 0)
        return SiguienteNumeroDocumento(d_.tabla, 0);
    return SiguienteCodigoHasta(bd_, d_.tabla, c.longitud);
}

// For places where a failed proposal must not stop the command. nuevo_registro() calls
// codigoPropuesto() directly instead, because it reports the failure and gives up.
QString VentanaFichero::codigoPropuestoOVacio()
{
    try {
        return codigoPropuesto();
    } catch (const std::exception&) {
        // No proposal: the user types the code.
        return QString();
    }
}

// Turns the text of a code into a value that can be compared with the key column, following the
// type abrirTabla() read. Seeks, existence checks and new keys go through here, so with
// claveMayusculas a typed "ab1" meets a stored "AB1".
QVariant VentanaFichero::claveDeTexto(const QString& texto) const
{
    if (esNumerico(tipoClave_))
        return ConvertirTextoALong(texto);
    return d_.claveMayusculas ? texto.toUpper() : texto;
}

// QLineEdit cuts a text longer than its limit, so with codigoEntero the limit is widened before
// writing. With a length of 4, writing 12345 raises it to 5, and writing 12 puts it back to 4.
void VentanaFichero::escribirCodigo(const QString& codigo)
{
    const CampoFichero& clave = d_.campos.front();
    QLineEdit* c = campo(clave.indice);
    if (d_.codigoEntero && clave.longitud > 0)
        c->setMaxLength(std::max(clave.longitud, int(codigo.size())));
    c->setText(codigo);
}

// Reads the key from its field and not from the cursor, so it can be used when rs_ stands on no
// record.
QVariant VentanaFichero::claveMostrada() const
{
    return claveDeTexto(textoCampo(d_.campos.front().indice));
}

bool VentanaFichero::tienePermiso(const QString& codigo)
{
    return ComprobarPermiso(UsuarioActual, codigo);
}

// Checks and reports in one step: a refusal has already shown its message when false comes back,
// so callers simply return.
bool VentanaFichero::permitido(Operacion operacion)
{
    if (tienePermiso(CodigoPermiso(d_.areaPermiso, operacion)))
        return true;
    Mensaje(TextoSinPermiso(UsuarioActual), Botones::Aceptar, Icono::Critico);
    return false;
}

void VentanaFichero::alCambiar()
{
    if (cargando_ > 0)
        return;
    fijarModificado();
}

// The rest runs only when estado_.cambiar() returns true. The code field is locked then, and the
// toolbar gets the opposite of the call lee_registro() makes for a stored record.
void VentanaFichero::fijarModificado()
{
    if (!estado_.cambiar())
        return;
    if (QLineEdit* c = campo(d_.campos.front().indice))
        c->setEnabled(false);
    HabilitarBotonesBarra(toolFichero, 2, true);
}

// Enters the new-record state with the fields left as they are, unlike nuevo_registro(), which
// clears them and proposes a code. habilitar() goes first because it sets all toolbar actions
// alike and would override the toolbar call at the end.
void VentanaFichero::iniciarAlta()
{
    if (!estado_.HayRegistros)
        habilitar(true);
    estado_.EnAlta = true;
    estado_.Modificado = false;
    if (QLineEdit* codigo = campo(d_.campos.front().indice))
        codigo->setEnabled(true);
    HabilitarBotonesBarra(toolFichero, 2, true);
}

// Clearing a field fires textChanged, so cargando_ is raised around it. It has to be a counter and
// not a flag: lee_registro() reaches this through mostrarVacio() with the counter already raised,
// and still needs it raised afterwards.
void VentanaFichero::limpia_todo()
{
    ++cargando_;
    for (QLineEdit* c : bdCampo)
        if (c)
            c->clear();
    limpiarExtra();
    --cargando_;
}

// Treats toolbar, fields and keyboard button alike and knows no exceptions. Callers lock the code
// field or adjust single buttons after this call, not before it.
void VentanaFichero::habilitar(bool activo)
{
    for (QAction* a : toolFichero->actions())
        a->setEnabled(activo);
    for (QLineEdit* c : bdCampo)
        if (c)
            c->setEnabled(activo);
    if (btnTeclado)
        btnTeclado->setEnabled(activo);
    habilitarExtra(activo);
}

void VentanaFichero::mostrarVacio()
{
    limpia_todo();
    habilitar(false);
    estado_.EnAlta = estado_.Modificado = false;
    // Has to follow habilitar(false), which has just disabled the whole toolbar.
    HabilitarBotonesBarra(toolFichero, 1, true);
}

// The key is read from the cursor, so rs_ must stand on the record shown when this is called.
void VentanaFichero::seleccionarEnLista()
{
    if (!lvLista)
        return;
    SeleccionarFilaLista(lvLista, modelo_, rs_(d_.campos.front().columna));
}

// elimina_registro() takes the result as the answer to whether any record is left.
bool VentanaFichero::irExtremo(bool primero) { return IrAlExtremo(rs_, primero); }

// Reopens the table after a failure and returns to a key without touching the fields. In code
// order, with keys 1, 2 and 5, a lost key 3 lands on 5, while 9 finds nothing and goes to the
// first record. An invalid key skips the seek.
void VentanaFichero::reposicionar(const QVariant& clave)
{
    try {
        abrirTabla();
        if (estado_.HayRegistros && clave.isValid()) {
            rs_.Seek(QStringLiteral(">="), clave);
            if (rs_.NoMatch())
                irExtremo(true);
        }
        // A bookmark belongs to the cursor that gave it, so the one kept from the closed cursor
        // has to be replaced.
        marcaRegistro_ = estado_.HayRegistros && !rs_.Eof() ? rs_.Bookmark() : QByteArray();
    } catch (const std::exception&) {
        // The window keeps what it shows; the next command reports a table it cannot read.
    }
}

// ------------------------------------------------------------------ showing

void VentanaFichero::lee_registro()
{
    // Shows the record under the cursor, or the empty state when there is none. Besides filling
    // the fields it resets estado_ and keeps the bookmark to which a cancelled new record or a
    // failed search returns.
    ++cargando_;
    const bool hayFila = estado_.HayRegistros && rs_.isOpen() && !rs_.Eof() && !rs_.Bof();
    if (hayFila) {
        for (const CampoFichero& c : d_.campos) {
            const QString texto = tieneColumna(c) ? FormatearValor(rs_(c.columna)) : QString();
            if (&c == &d_.campos.front())
                escribirCodigo(texto);
            else
                bdCampo[size_t(c.indice)]->setText(texto);
        }
        leerExtra(rs_);
        marcaRegistro_ = rs_.Bookmark();
        estado_.EnAlta = estado_.Modificado = false;
        // Enables everything first; the next two calls then take back the code field, since a
        // stored key is not edited, and set the toolbar for an unchanged record.
        habilitar(true);
        campo(d_.campos.front().indice)->setEnabled(false);
        HabilitarBotonesBarra(toolFichero, 2, false);
        seleccionarEnLista();
    } else {
        mostrarVacio();
    }
    --cargando_;
    // Runs after cargando_ has gone down, so a field written in this call counts as an edit unless
    // the counter is raised again there.
    despuesDeLeer();
}

// Shows the record with that code and returns true, or returns false with the fields untouched.
// Database errors go on to the caller.
bool VentanaFichero::buscarYMostrar(const QString& codigo)
{
    if (!estado_.HayRegistros)
        return false;
    // A code is sought on the code index whatever the order in force.
    if (indiceOrden_ != 0)
        rs_.setIndex(0);
    rs_.Seek(QStringLiteral("="), claveDeTexto(codigo));
    const bool hallado = !rs_.NoMatch();
    // Changing the index loses the cursor's place, so the bookmark carries the found record over
    // the return to the order in force.
    const QByteArray marca = hallado ? rs_.Bookmark() : QByteArray();
    if (indiceOrden_ != 0)
        rs_.setIndex(indiceOrden_);
    if (!hallado) {
        // A Seek without a match leaves no current record to rely on, so the cursor goes back to
        // the one on screen.
        if (!marcaRegistro_.isEmpty())
            rs_.setBookmark(marcaRegistro_);
        return false;
    }
    rs_.setBookmark(marca);
    lee_registro();
    return true;
}

// ------------------------------------------------------------------ the save question

bool VentanaFichero::comprueba_cambios()
{
    // A true result tells the caller to stop. confirmarEdiciones() comes first so that what it
    // settles is counted in the question; the lambda lets the question save through
    // guarda_registro().
    confirmarEdiciones();
    return PreguntarGuardarCambiosFichero(estado_, preguntaGuardar_, d_.titulo, [this] { return guarda_registro(); });
}

// ------------------------------------------------------------------ commands

bool VentanaFichero::comprobarObligatorios(bool conCodigo)
{
    // The code is demanded according to conCodigo, whatever its obligatorio says; the other fields
    // follow their own flag. A true answer from the check means a missing value, and the first one
    // ends the loop.
    for (const CampoFichero& c : d_.campos) {
        const bool esCodigo = &c == &d_.campos.front();
        if (esCodigo ? !conCodigo : !c.obligatorio)
            continue;
        if (ComprobarCampoObligatorio(bdCampo[size_t(c.indice)], etiCampo[size_t(c.indice)], d_.titulo))
            return false;
    }
    return true;
}

// Copies the fields into a record already opened with AddNew() or Edit(); EditMode() gives 1 for
// the latter. A text that does not convert throws, which leaves the write pending until
// tratarFalloGuardar() cancels it.
void VentanaFichero::escribirCampos(dao::Recordset& rs)
{
    for (const CampoFichero& c : d_.campos) {
        // A stored record keeps its key (its code field is locked while it is
        // shown); rewriting it would fail on a counter key.
        if ((&c == &d_.campos.front() && rs.EditMode() == 1) || (c.opcional && !rs.hasField(c.columna)))
            continue;
        QString texto = bdCampo[size_t(c.indice)]->text();
        if (&c == &d_.campos.front() && d_.claveMayusculas)
            texto = texto.toUpper();
        rs.setValue(c.columna, valorDeTexto(rs.FieldInfo(c.columna), texto, c.etiqueta));
    }
    escribirExtra(rs);
}

// Builds the list row of the record under the cursor, one value per column, so that a saved record
// can be put in the list without loading it again. A column without a field gives an empty value.
QVariantList VentanaFichero::valoresLista() const
{
    QVariantList v;
    for (const ColumnaFichero& c : d_.columnas) {
        const QVariant valor = c.campo.isEmpty() ? QVariant() : rs_(c.campo);
        if (c.tablaNombre.isEmpty()) {
            v << valor;
            continue;
        }
        // A code with its name, as the list's scan joins it.
        dao::Database bd = bd_;
        // Table and column names come from the window's description and are joined in brackets;
        // the code itself travels as a parameter. A code with no match is still listed, with
        // existe as false.
        dao::Recordset n = bd.OpenRecordset(QStringLiteral("SELECT [") + c.campoNombre + QStringLiteral("] FROM [")
                                                + c.tablaNombre + QStringLiteral("] WHERE [") + c.claveNombre
                                                + QStringLiteral("] = ?"),
                                            {valor}, dao::dbOpenForwardOnly);
        const bool existe = !n.Eof();
        v << ModeloListaFichero::TextoCodigoNombre(valor, existe ? n.value(0) : QVariant(), existe);
        n.Close();
    }
    return v;
}

// Common end of a failed save. The pending edit is cancelled before reposicionar() closes and
// reopens the cursor at the given key, and only then is the user told.
void VentanaFichero::tratarFalloGuardar(const std::exception& e, const QVariant& clave)
{
    try {
        if (rs_.isOpen() && rs_.EditMode() != 0)
            rs_.CancelUpdate();
    } catch (const std::exception&) {
    }
    reposicionar(clave);
    // The typed values and the state stay as they were, so the user can put
    // the fault right and save again. A refused value is said alone.
    if (dynamic_cast<const DatoNoValido*>(&e)) {
        MostrarError(e);
        return;
    }
    MostrarError(NumeroError(e), DescripcionError(e) + QStringLiteral(".\n")
                     + kGuardadoFallido.chopped(1));
}

// Stores the fields as a new record, for both guarda_registro() and duplica_registro(). The calls
// before and after the write share its transaction, so an exception in any of them makes the whole
// save fail. Returns false once the failure has been reported.
bool VentanaFichero::escribirNuevo(const QString& codigo)
{
    // Adding leaves the table on the record shown before; a failure goes back to it.
    QVariant anterior;
    if (estado_.HayRegistros && rs_.isOpen() && !rs_.Eof() && !rs_.Bof())
        anterior = rs_(d_.campos.front().columna);
    try {
        bd_.Transaccion([&] {
            antesDeEscribir(bd_);
            // The final code is settled inside the transaction and may differ from the one on
            // screen; the reading at the end then shows the stored one.
            const QVariant clave = claveDeTexto(numeroAlGuardar(bd_, codigo));
            rs_.AddNew();
            escribirCampos(rs_);
            // escribirCampos() has already put the text of the code field in this column, so the
            // settled key has to be written after it.
            rs_.setValue(d_.campos.front().columna, clave);
            rs_.Update();
            despuesDeEscribir(bd_, clave);
        });
    } catch (const std::exception& e) {
        tratarFalloGuardar(e, anterior);
        return false;
    }
    estado_.HayRegistros = true;
    despuesDeGuardar();
    // After Update() the cursor is not on the added record. It has to be moved there before the
    // list row is built, since both key and values are read from it.
    rs_.setBookmark(rs_.LastModified());
    modelo_.anadirFila(rs_(d_.campos.front().columna), valoresLista());
    lee_registro();
    return true;
}

// Returns true when nothing is left unsaved, either because there was nothing to save or because
// the write succeeded. A false result leaves the typed values in place, apart from a code already
// in use, which is replaced or emptied.
bool VentanaFichero::guarda_registro()
{
    confirmarEdiciones();
    if (!estado_.EnAlta && !estado_.Modificado)
        return true;
    if (!comprobarObligatorios(estado_.EnAlta))
        return false;
    // nuevo_registro() asks for the permission to add before it starts a record, so here only a
    // change to a stored one needs a permission.
    if (!estado_.EnAlta && !permitido(Operacion::Modificar))
        return false;
    if (!comprobarAntesDeGuardar())
        return false;

    const CampoFichero& clave = d_.campos.front();
    if (estado_.EnAlta) {
        QString codigo = textoCampo(clave.indice);
        if (d_.claveMayusculas)
            codigo = codigo.toUpper();
        // Another record may have taken the code since it was proposed or typed. Windows that
        // propose codes put a fresh proposal in the field, the others empty it; either way the new
        // record stays open with the focus on its code.
        if (existeClave(claveDeTexto(codigo))) {
            Mensaje(d_.codigoYaExiste.isEmpty() ? kCodigoYaExiste : d_.codigoYaExiste, Botones::Aceptar,
                    Icono::Informacion, d_.titulo);
            ++cargando_;
            escribirCodigo(d_.codigoNumerico || d_.proponerSiguienteCodigo ? codigoPropuestoOVacio() : QString());
            --cargando_;
            campo(clave.indice)->setFocus();
            return false;
        }
        if (!escribirNuevo(codigo))
            return false;
        // With AltaRapida set, activar() opened the window straight into a new record, so its work
        // is done once that record is stored.
        if (!AltaRapida.isEmpty())
            close();
        return true;
    }

    // The shown record's key is read inside the guard too: a table that
    // cannot be read fails the save with its message, never past it.
    QVariant claveActual;
    try {
        claveActual = rs_(clave.columna);
        bd_.Transaccion([&] {
            antesDeEscribir(bd_);
            rs_.Edit();
            escribirCampos(rs_);
            rs_.Update();
            despuesDeEscribir(bd_, claveActual);
        });
    } catch (const std::exception& e) {
        // If reading the key was what failed, claveActual is still invalid and reposicionar()
        // leaves out its seek.
        tratarFalloGuardar(e, claveActual);
        return false;
    }
    despuesDeGuardar();
    // The row is found by the key the record had before the save and refilled from the cursor, so
    // the list shows what was stored and not what was typed.
    modelo_.reemplazarFila(modelo_.filaDeClave(claveActual), rs_(clave.columna), valoresLista());
    lee_registro();
    return true;
}

// Drops a new record or pending changes without asking. A new record gives way to the bookmarked
// one, or to the empty state when there is none; changes to a stored record are undone by reading
// it again, as the cursor has not moved. With neither, nothing happens.
void VentanaFichero::cancela_registro()
{
    if (estado_.EnAlta) {
        estado_.EnAlta = false;
        if (estado_.HayRegistros && !marcaRegistro_.isEmpty()) {
            try {
                rs_.setBookmark(marcaRegistro_);
            } catch (const std::exception& e) {
                MostrarError(e);
            }
            lee_registro();
        } else {
            mostrarVacio();
            despuesDeLeer();
        }
    } else if (estado_.Modificado) {
        estado_.Modificado = false;
        lee_registro();
    }
}

// The steps that can fail come first: the permission, the proposed code and the question about
// unsaved changes all pass before a field is cleared, so backing out leaves the window on its
// record.
void VentanaFichero::nuevo_registro()
{
    if (estado_.EnAlta)
        return;
    if (!permitido(Operacion::Anadir))
        return;
    // With no code left to propose, nothing is asked: the record shown stays as it is.
    QString propuesto;
    if (d_.codigoNumerico) {
        try {
            propuesto = codigoPropuesto();
        } catch (const std::exception& e) {
            MostrarError(e);
            return;
        }
        if (propuesto.isEmpty()) {
            Mensaje(SinCodigosLibres(d_.palabras), Botones::Aceptar, Icono::Informacion, d_.titulo);
            return;
        }
    }
    if (comprueba_cambios())
        return;
    if (!estado_.HayRegistros)
        habilitar(true);
    limpia_todo();
    estado_.EnAlta = true;
    estado_.Modificado = false;
    QLineEdit* codigo = campo(d_.campos.front().indice);
    codigo->setEnabled(true);
    HabilitarBotonesBarra(toolFichero, 2, true);
    // The proposed code and the default values are the program's own writes. Kept from counting as
    // edits, they leave Modificado false until the user types.
    ++cargando_;
    if (d_.codigoNumerico)
        escribirCodigo(propuesto);
    valoresPorDefecto();
    --cargando_;
    tabFichero->setCurrentIndex(0);
    codigo->setFocus();
}

// Goes through its refusals before anything is written: a record still being added, the
// permission, the protected codes, the reason given by motivoNoEliminar(), the user's answer and
// the extra confirmation. The key comes from the cursor, so what is checked is the record that
// Delete() will remove.
void VentanaFichero::elimina_registro()
{
    if (estado_.EnAlta || !estado_.HayRegistros)
        return;
    if (!permitido(Operacion::Eliminar))
        return;
    try {
        const QVariant clave = rs_(d_.campos.front().columna);
        for (const QVariant& protegido : d_.codigosProtegidos)
            if (protegido == clave) {
                Mensaje(ImposibleEliminar(d_.palabras), Botones::Aceptar, Icono::Informacion, d_.titulo);
                return;
            }
        const QString motivo = motivoNoEliminar(clave);
        if (!motivo.isEmpty()) {
            Mensaje(motivo, Botones::Aceptar, Icono::Informacion, d_.titulo);
            return;
        }
        const QString nombre = campoNombre() ? campoNombre()->text() : QString();
        if (Mensaje(ConfirmarEliminacion(d_.palabras, textoCampo(d_.campos.front().indice), nombre)
                        + avisoEliminar(clave),
                    Botones::SiNo, Icono::Pregunta, d_.titulo)
            != Respuesta::Si)
            return;
        if (!confirmarEliminacionExtra(clave))
            return;
        // The preparatory step and the delete share one transaction, so an exception in either
        // makes the whole operation fail.
        bd_.Transaccion([&] {
            antesDeEliminar(bd_, clave);
            rs_.Delete();
        });
        modelo_.quitarFila(modelo_.filaDeClave(clave));
        // Shows the record before the deleted one. With keys 1, 2 and 3, deleting 2 shows 1;
        // deleting 1 runs into Bof, and irExtremo(true) goes to 2, or reports that none is left.
        rs_.MovePrevious();
        if (rs_.Bof())
            estado_.HayRegistros = irExtremo(true);
        lee_registro();
    } catch (const dao::ErrorDao& e) {
        // With no current record there is nothing to delete, so the fields are cleared without a
        // message.
        if (e.numero() == dao::errNoHayRegistroActual) {
            limpia_todo();
            return;
        }
        MostrarError(e);
        // The key is taken from the field here, as the cursor may not be readable after the
        // failure.
        reposicionar(claveMostrada());
    } catch (const std::exception& e) {
        MostrarError(e);
        reposicionar(claveMostrada());
    }
}

// Common body of the four navigation commands. A move that fails is reported, and the window then
// shows whatever record the cursor stands on.
void VentanaFichero::mover(Movimiento movimiento)
{
    if (!estado_.HayRegistros)
        return;
    if (comprueba_cambios())
        return;
    try {
        MoverCursor(rs_, movimiento);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    lee_registro();
}

void VentanaFichero::IrPrimerRegistro() { mover(Movimiento::Primero); }
void VentanaFichero::IrUltimoRegistro() { mover(Movimiento::Ultimo); }
void VentanaFichero::IrRegistroAnterior() { mover(Movimiento::Anterior); }
void VentanaFichero::IrRegistroSiguiente() { mover(Movimiento::Siguiente); }

// Reopens the table and tries to stay on the same record, whose key is noted before the old cursor
// goes. If the table cannot be opened again, the window closes.
void VentanaFichero::actualiza_tabla()
{
    if (comprueba_cambios())
        return;
    const QVariant mostrada = estado_.HayRegistros ? claveMostrada() : QVariant();
    try {
        abrirTabla();
    } catch (const std::exception& e) {
        MostrarError(e);
        close();
        return;
    }
    try {
        if (estado_.HayRegistros) {
            irExtremo(false);
            if (mostrada.isValid()) {
                // The value sought has to suit the index in force: the name in name order, the key
                // in code order. With ">=", a record that has gone gives way to the next one, and
                // if none follows, to the first.
                rs_.Seek(QStringLiteral(">="), indiceOrden_ == 1 && campoNombre()
                                                   ? QVariant(campoNombre()->text())
                                                   : mostrada);
                if (rs_.NoMatch())
                    irExtremo(true);
            } else {
                irExtremo(true);
            }
        }
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    lee_registro();
}

// Prepares the search dialog with the key column and the name column, or the key twice when there
// is no name field. What comes back in Resultado1 is sought as a code.
void VentanaFichero::busca_registro()
{
    if (comprueba_cambios())
        return;
    PeticionBusqueda p;
    p.tabla = d_.tabla;
    p.Campo1 = d_.campos.front().columna;
    p.Campo2 = descripcionNombre() ? descripcionNombre()->columna : p.Campo1;
    p.CampoBusqueda = p.Campo2;
    p.Actualiza = d_.buscarActualiza;
    // Without a name, the first two columns of the table's own definition are offered; a table
    // with a single column keeps the fields set above.
    if (d_.sinNombre) {
        try {
            const std::shared_ptr<const dao::TableDef> t = bd_.Definicion(d_.tabla);
            if (t->Fields.size() > 1) {
                p.Campo1 = t->Fields[0].Name;
                p.Campo2 = t->Fields[1].Name;
            }
        } catch (const std::exception& e) {
            MostrarError(e);
            return;
        }
        p.CampoBusqueda.clear();
    }
    const ResultadoBusqueda r = MostrarBusqueda(p);
    if (!r.Eleccion)
        return;
    try {
        buscarYMostrar(r.Resultado1);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// Stores the values on screen under another code. Without duplicarGuardado, unsaved edits go into
// the copy while the record they were typed on stays as it was stored.
void VentanaFichero::duplica_registro()
{
    if (!permitido(Operacion::Anadir))
        return;
    confirmarEdiciones();
    if (d_.duplicarGuardado) {
        // What is copied is the record as stored: unsaved changes are saved
        // or dropped first, and a new record not saved is no record to copy.
        if (comprueba_cambios() || !estado_.HayRegistros)
            return;
        try {
            if (!marcaRegistro_.isEmpty())
                rs_.setBookmark(marcaRegistro_);
        } catch (const std::exception& e) {
            MostrarError(e);
            return;
        }
        lee_registro();
        if (!estado_.HayRegistros)
            return;
    }
    if (!comprobarObligatorios(estado_.EnAlta))
        return;
    const CampoFichero& clave = d_.campos.front();
    // Where the description gives no length, a copied code may have six characters.
    const int largo = clave.longitud > 0 ? clave.longitud : 6;
    QString codigo;
    // Asks again until the code has an acceptable form; closing the dialog or leaving it empty
    // gives up the copy.
    for (;;) {
        const QString propuesto =
            d_.duplicadoNumerico || d_.proponerSiguienteCodigo ? codigoPropuestoOVacio() : QString();
        const std::optional<QString> r =
            PedirTextoDialogo(d_.pedirCodigo.isEmpty() ? PedirCodigoNuevo(d_.palabras) : d_.pedirCodigo, d_.titulo,
                              propuesto);
        if (!r)
            return;
        // The code the program proposed is taken as it stands.
        const bool elPropuesto = d_.codigoEntero && !propuesto.isEmpty() && *r == propuesto;
        // With a limit of 6, a typed 12345678 is cut to 123456. With codigoAcotado it is kept
        // whole, so the length check below refuses it and the question comes back.
        codigo = d_.codigoAcotado || elPropuesto ? *r : r->left(largo);
        if (codigo.isEmpty())
            return;
        if (d_.duplicadoNumerico && !CodigoNumerico(codigo))
            Mensaje(kSoloCodigosNumericos, Botones::Aceptar, Icono::Informacion, d_.titulo);
        else if (codigo.size() > largo && !elPropuesto)
            Mensaje(CodigoDemasiadoLargo(largo, d_.duplicadoNumerico), Botones::Aceptar, Icono::Informacion,
                    d_.titulo);
        else
            break;
    }
    // Unlike a save, which offers another code, a copy to a code already in use ends here.
    if (existeClave(claveDeTexto(codigo))) {
        Mensaje(YaExisteCodigo(d_.palabras), Botones::Aceptar, Icono::Informacion, d_.titulo);
        return;
    }
    // escribirCampos() takes the code from its field, so the new one has to be there before the
    // write; it must not count as an edit.
    ++cargando_;
    escribirCodigo(codigo);
    --cargando_;
    // Marks the write as a copy for as long as escribirNuevo() runs.
    duplicando_ = true;
    escribirNuevo(codigo);
    duplicando_ = false;
}

// The number is both the index set on the cursor and the choice of button: 0 for code order, 1 for
// name order. A real change of order starts at the first record of the new order instead of
// staying on the one shown.
void VentanaFichero::ordenar(int indice)
{
    if (comprueba_cambios()) {
        // Staying on the record: the pressed button goes back to the order in force.
        if (QAction* a = toolFichero->findChild<QAction*>(indiceOrden_ == 0 ? QStringLiteral("orden codigo")
                                                                             : QStringLiteral("orden nombre")))
            a->setChecked(true);
        return;
    }
    // Ctrl+O and Ctrl+R arrive here without a button having been pressed, so the button is set by
    // hand. setChecked() does not emit triggered, so the command is not run a second time.
    if (QAction* a = toolFichero->findChild<QAction*>(indice == 0 ? QStringLiteral("orden codigo")
                                                                   : QStringLiteral("orden nombre")))
        a->setChecked(true);
    if (indiceOrden_ == indice)
        return;
    indiceOrden_ = indice;
    try {
        rs_.setIndex(indiceOrden_);
    } catch (const std::exception& e) {
        MostrarError(e);
        return;
    }
    if (!estado_.HayRegistros)
        return;
    try {
        irExtremo(true);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    lee_registro();
}

void VentanaFichero::OrdenarPorCodigo() { ordenar(0); }
void VentanaFichero::OrdenarPorNombre() { ordenar(1); }

// Works on the last field that had the focus, as eventFilter() recorded it in campoActual_. A
// field marked tecladoNumerico gets the figure pad, the others the text keyboard; closing either
// without a choice changes nothing.
void VentanaFichero::teclado()
{
    QLineEdit* c = campo(campoActual_);
    // A field that cannot be typed into (the code of a stored record) cannot be through the keyboard either.
    if (!c || !c->isEnabled())
        return;
    const auto descrito = std::find_if(d_.campos.begin(), d_.campos.end(),
                                       [this](const CampoFichero& f) { return f.indice == campoActual_; });
    std::optional<QString> texto;
    if (descrito != d_.campos.end() && descrito->tecladoNumerico) {
        frmCantidadPrecio teclado(this);
        teclado.modelo = QStringLiteral("1");
        teclado.etiNumero->setText(c->text());
        teclado.exec();
        if (teclado.Eleccion)
            texto = teclado.Resultado1;
    } else {
        texto = MostrarTeclado(2, c->text());
    }
    if (!texto)
        return;
    // Tells activar() to leave the focus where this method puts it. cargando_ is not raised for
    // the write below, so the text counts as typed by the user, and the focus then moves on as it
    // does after Enter.
    vueltaTeclado_ = true;
    c->setText(*texto);
    c->setFocus();
    moverFocoFicha(c, true);
}

// Takes the first and last control of each page, the position in the vector being the page number.
// Both must be real controls, as they are used without a null test.
void VentanaFichero::encadenarPaginas(std::vector<std::pair<QWidget*, QWidget*>> extremos)
{
    extremosPaginas_ = std::move(extremos);
}

// While pasandoPagina_ is raised, the page handler does not send the focus to the first control.
// That matters when going backwards, where the control wanted is the last of its page.
void VentanaFichero::irAPagina(int pagina, QWidget* control)
{
    pasandoPagina_ = true;
    tabFichero->setCurrentIndex(pagina);
    pasandoPagina_ = false;
    control->setFocus(Qt::TabFocusReason);
}

// Moves the focus by one control and crosses to the neighbouring page at the edges: forwards from
// the last control of page 0 to the first of page 1, and backwards the other way. When the target
// is disabled, or the control is not at an edge, the ordinary MoverFoco() decides.
void VentanaFichero::moverFocoFicha(QWidget* desde, bool siguiente)
{
    const int paginas = int(extremosPaginas_.size());
    for (int p = 0; p < paginas; ++p) {
        const auto& [primero, ultimo] = extremosPaginas_[size_t(p)];
        if (siguiente && desde == ultimo && p + 1 < paginas && extremosPaginas_[size_t(p + 1)].first->isEnabled()) {
            irAPagina(p + 1, extremosPaginas_[size_t(p + 1)].first);
            return;
        }
        if (!siguiente && desde == primero && p > 0 && extremosPaginas_[size_t(p - 1)].second->isEnabled()) {
            irAPagina(p - 1, extremosPaginas_[size_t(p - 1)].second);
            return;
        }
    }
    MoverFoco(desde, siguiente);
}

// Turns a button's key into its command. A key not listed, or one whose option is off in the
// description, goes on to botonExtra(). "añadir" is compared through QStringLiteral because
// QLatin1String would read the two UTF-8 bytes of its ñ as two characters.
void VentanaFichero::ejecutarBoton(const QString& clave)
{
    if (clave == QLatin1String("guardar")) guarda_registro();
    else if (clave == QLatin1String("cancelar")) cancela_registro();
    else if (clave == QStringLiteral("añadir")) nuevo_registro();
    else if (clave == QLatin1String("eliminar")) elimina_registro();
    else if (clave == QLatin1String("primero")) IrPrimerRegistro();
    else if (clave == QLatin1String("anterior")) IrRegistroAnterior();
    else if (clave == QLatin1String("siguiente")) IrRegistroSiguiente();
    else if (clave == QLatin1String("ultimo")) IrUltimoRegistro();
    else if (clave == QLatin1String("actualizar")) actualiza_tabla();
    else if (clave == QLatin1String("buscar")) busca_registro();
    else if (clave == QLatin1String("duplicar") && d_.duplicar) duplica_registro();
    else if (clave == QLatin1String("ayuda")) MostrarAyuda(d_.nombreVentana);
    else if (clave == QLatin1String("salir")) close();
    else if (clave == QLatin1String("orden codigo") && d_.ordenNombre) OrdenarPorCodigo();
    else if (clave == QLatin1String("orden nombre") && d_.ordenNombre) OrdenarPorNombre();
    else botonExtra(clave);
}

void VentanaFichero::MostrarFicha()
{
    if (!tabLista)
        return;
    // The tab handler moves the focus only when the page really changes. The lines below place it
    // again for the case where the record's tab was already in front.
    tabLista->setCurrentIndex(0);
    QLineEdit* nombre = campoNombre();
    if (estado_.HayRegistros && nombre && nombre->isEnabled())
        nombre->setFocus();
    else
        tabLista->setFocus();
}

void VentanaFichero::MostrarLista()
{
    if (!tabLista)
        return;
    tabLista->setCurrentIndex(1);
    lvLista->setFocus();
}

void VentanaFichero::clicLista(const QModelIndex& indice)
{
    if (!indice.isValid())
        return;
    // Taken before the save question, because a save made there can add or replace rows and this
    // row number might then stand for another record.
    const QVariant clave = modelo_.clave(indice.row());
    if (comprueba_cambios()) {
        // Staying on the record: the list goes back to it.
        if (estado_.HayRegistros && !estado_.EnAlta)
            seleccionarEnLista();
        return;
    }
    try {
        // A listed record may no longer be in the table. The user is told, and the record shown is
        // read again, which also brings the list's selection back to it.
        if (!buscarYMostrar(FormatearValor(clave))) {
            Mensaje(FilaNoEncontrada(d_.palabras, modelo_.texto(indice.row(), 0),
                                     modelo_.columnCount() > 1 ? modelo_.texto(indice.row(), 1) : QString()),
                    Botones::Aceptar, Icono::Informacion, d_.titulo);
            lee_registro();
        }
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// When the user leaves the code field of a new record with a code already in use, the existing
// record is shown in its place. It does nothing for a stored record, an empty code or an empty
// table.
void VentanaFichero::salirDelCodigo()
{
    if (!estado_.EnAlta || !d_.mostrarCodigoExistente || cargando_ > 0)
        return;
    const QString codigo = textoCampo(d_.campos.front().indice);
    if (codigo.isEmpty() || !estado_.HayRegistros)
        return;
    try {
        if (!existeClave(claveDeTexto(codigo)))
            return;
        // The new record is dropped for the existing one only when the user says so.
        if (d_.preguntarAntesDeDejarAlta
            && Mensaje(QStringLiteral("Ya existe ") + d_.palabras.ArticuloUn + d_.palabras.Sustantivo
                           + QStringLiteral("con ese código. ¿Desea abandonar ") + d_.palabras.ArticuloEl
                           + d_.palabras.Sustantivo + d_.palabras.Nuevo + QStringLiteral("y ver el existente?"),
                       Botones::SiNo, Icono::Pregunta, d_.titulo)
                   != Respuesta::Si)
            return;
        const bool estabaEnAlta = estado_.EnAlta;
        // The new-record state is dropped for the lookup and put back if the record cannot be
        // found, so the data being typed stays a new record.
        estado_.EnAlta = false;
        if (!buscarYMostrar(codigo))
            estado_.EnAlta = estabaEnAlta;
    } catch (const std::exception&) {
        // Leaving the field passes over a lookup it cannot make.
    }
}

// ------------------------------------------------------------------ activation, closing, keys

void VentanaFichero::activar()
{
    // Message boxes and focus changes made below can activate the window again; the flag keeps
    // such a second call from starting over.
    if (activando_)
        return;
    // The error was already shown by cargar(), so the window closes without another message.
    if (!cargaCorrecta_) {
        close();
        return;
    }
    activando_ = true;
    try {
        alActivar();
        // The ways of opening exclude each other and are tried in this order: a field to return
        // to, a quick new record, the window's own mode, and the ordinary activation. CreandoAlta
        // holds the indice of a field and is reset once used.
        if (CreandoAlta != 0) {
            if (QLineEdit* c = campo(CreandoAlta))
                c->setFocus();
            CreandoAlta = 0;
        } else if (!AltaRapida.isEmpty() && !d_.registroUnico) {
            for (int i = d_.pestanasRegistro; i < tabFichero->count(); ++i)
                tabFichero->setTabEnabled(i, false);
            nuevo_registro();
            // nuevo_registro() may have backed out, for want of permission or of a free code, so
            // the quick code is written only if a new record was really started.
            if (estado_.EnAlta)
                escribirCodigo(AltaRapida);
            if (d_.campos.size() > 1)
                campo(d_.campos[1].indice)->setFocus();
        } else if (activarModo()) {
            // The window's own opening mode took the activation.
        } else {
            // Unsaved work is settled before another record is shown.
            if (!CodigoBusqueda.isEmpty() && !comprueba_cambios() && !buscarYMostrar(CodigoBusqueda))
                Mensaje(NoEncontrado(d_.palabras, CodigoBusqueda), Botones::Aceptar, Icono::Informacion, d_.titulo);
            // Back from a keyboard that wrote a field, or from a dialog opened
            // over the window (a search, its notes), the focus stays where it
            // came back to: the control that opened it, on the page in sight,
            // or past it when the dialog's choice moved it on.
            if (vueltaTeclado_ || activacion_->VueltaDeDialogo())
                vueltaTeclado_ = false;
            else if (estado_.HayRegistros && d_.campos.size() > 1)
                campo(d_.campos[1].indice)->setFocus();
            else
                tabFichero->setFocus();
        }
    } catch (const std::exception&) {
        // The activation passes over what it cannot do (a focus, a lookup).
    }
    activando_ = false;
}

// A window that failed to load closes without the save question. A cursor that will not close is
// reported but does not keep the window open.
void VentanaFichero::closeEvent(QCloseEvent* evento)
{
    if (cargaCorrecta_ && comprueba_cambios()) {
        evento->ignore();
        return;
    }
    try {
        if (rs_.isOpen())
            rs_.Close();
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    BorrarMensajeEstado();
    evento->accept();
}

// Watches the whole application, so each branch has to decide whether the event concerns this
// window. Mouse and focus events are observed and passed on; only a key that tecla() has used is
// held back by returning true.
bool VentanaFichero::eventFilter(QObject* objeto, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::MouseMove || tipo == QEvent::Enter) {
        PistaBarraVentana(this, toolFichero, objeto, evento);
        return false;
    }
    if (tipo == QEvent::FocusIn) {
        // A new visit of the code field: its next leaving counts, even when
        // Qt builds that event where it built the last one.
        if (objeto == campo(d_.campos.front().indice))
            ultimaSalidaCodigo_ = nullptr;
        for (size_t i = 0; i < bdCampo.size(); ++i)
            if (bdCampo[i] && bdCampo[i] == objeto) {
                // teclado() writes to this field later. The index stays valid while the focus is
                // on the list or a button, since only the fields of bdCampo update it.
                campoActual_ = int(i);
                // Put off until the event loop turns, because the mouse press that gave the focus
                // would place the cursor and drop a selection made now. With the field as context,
                // the call is dropped if the field is destroyed first.
                QTimer::singleShot(0, bdCampo[i], [c = bdCampo[i]] { c->selectAll(); });
            }
        return false;
    }
    if (tipo == QEvent::FocusOut && objeto == campo(d_.campos.front().indice)) {
        // The field's own filter and the application's both see the event: it counts once.
        if (evento == ultimaSalidaCodigo_)
            return false;
        // Kept only to be compared; the event does not outlive its delivery, so the pointer must
        // not be followed later.
        ultimaSalidaCodigo_ = evento;
        // Only a move inside the window counts as leaving the field; a box or
        // another window taking the focus does not.
        const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason)
            salirDelCodigo();
        return false;
    }
    if (tipo != QEvent::KeyPress)
        return false;
    // Act once per key, where it is first delivered.
    if (!EntregaTeclaVentana(this, objeto))
        return false;
    return tecla(static_cast<QKeyEvent*>(evento));
}

// Sets the precedence of the keys: the focused control, the window's own keys, the tab and order
// shortcuts, the general commands, and last Escape and Enter. Returning false lets the key reach
// the control.
bool VentanaFichero::tecla(QKeyEvent* evento)
{
    if (teclaDelControl(evento))
        return false;
    if (teclaExtra(evento))
        return true;
    if (d_.listaEnPestana && (evento->key() == Qt::Key_F11 || evento->key() == Qt::Key_F12)) {
        evento->key() == Qt::Key_F11 ? MostrarFicha() : MostrarLista();
        return true;
    }
    if (d_.ordenNombre && evento->modifiers() == Qt::ControlModifier
        && (evento->key() == Qt::Key_O || evento->key() == Qt::Key_R)) {
        ordenar(evento->key() == Qt::Key_O ? 0 : 1);
        return true;
    }
    AccionTecla accion = AccionDeTecla(evento->key(), evento->modifiers());
    if (d_.registroUnico && !esAccionRegistroUnico(accion))
        accion = AccionTecla::Ninguna;
    switch (accion) {
    case AccionTecla::Ninguna: break;
    case AccionTecla::Ayuda: MostrarAyuda(d_.nombreVentana); return true;
    case AccionTecla::Guardar: guarda_registro(); return true;
    case AccionTecla::Cancelar: cancela_registro(); return true;
    case AccionTecla::Anadir: nuevo_registro(); return true;
    case AccionTecla::Eliminar: elimina_registro(); return true;
    case AccionTecla::Primero: IrPrimerRegistro(); return true;
    case AccionTecla::Anterior: IrRegistroAnterior(); return true;
    case AccionTecla::Siguiente: IrRegistroSiguiente(); return true;
    case AccionTecla::Ultimo: IrUltimoRegistro(); return true;
    case AccionTecla::Actualizar: actualiza_tabla(); return true;
    case AccionTecla::Buscar: busca_registro(); return true;
    case AccionTecla::Salir: close(); return true;
    case AccionTecla::Lista:
        // The same key goes to the list and back again. A window of one record does not get here,
        // because Lista is not among the actions it keeps, so lvLista can be used without a test.
        if (QApplication::focusWidget() != lvLista) {
            lvLista->setFocus();
        } else if (estado_.HayRegistros && campoNombre()) {
            campoNombre()->setFocus();
        } else {
            tabFichero->setFocus();
        }
        return true;
    }
    // Enter on the numeric keypad carries KeypadModifier and has to pass; with any other modifier,
    // Escape and Enter are left to the control.
    if (evento->modifiers() & ~Qt::KeypadModifier)
        return false;
    QWidget* foco = QApplication::focusWidget();
    const int k = evento->key();
    if (k == Qt::Key_Escape) {
        if (foco && foco == campo(d_.campos.front().indice)) {
            cancela_registro();
            return true;
        }
        // In the second field Escape cancels only for a stored record. While a new one is being
        // typed it steps back one control instead, so the data is not lost by a single key.
        if (d_.campos.size() > 1 && foco == campo(d_.campos[1].indice) && !estado_.EnAlta) {
            cancela_registro();
            return true;
        }
        if (foco && foco != lvLista)
            moverFocoFicha(foco, false);
        return true;
    }
    // Enter moves on like Tab, except in the list and on buttons, where the key keeps its own
    // meaning.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && foco && foco != lvLista
        && !qobject_cast<QAbstractButton*>(foco)) {
        moverFocoFicha(foco, true);
        return true;
    }
    return false;
}

} // namespace brv
