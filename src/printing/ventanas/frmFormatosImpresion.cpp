/*
 * Edits a print format as one record with three grids of elements, for header, detail and foot, on
 * top of the general record window VentanaFichero. Its overrides add what that base does not know:
 * the layout of the fields, the grids, and the reading, checking, writing and deleting of the
 * lines. The kind in comFichero decides which controls apply and which names the grids offer,
 * while the ticket box governs the page sizes and two column captions. Reading keeps a copy of the
 * stored content, and saving compares against it. Preview and test print use the stored format,
 * not the screen.
 */
#include "printing/ventanas/frmFormatosImpresion.h"

#include "core/Dialogos.h"
#include "core/ImprimirListas.h"
#include "core/ModGlobales.h"
#include "core/UtilidadesSistema.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/modRutinasGenerales.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/RejillaEditable.h"
#include "core/ventanas/Teclado.h"
#include "printing/CamposDocumento.h"
#include "printing/ControlImpresora.h"
#include "printing/DocumentoPdf.h"
#include "printing/ImprimirDocumento.h"
#include "ui/SalidaCampo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QFontMetrics>
#include <QVBoxLayout>

namespace brv {

namespace {

const QString kTitulo = QStringLiteral("Formatos de Impresión de Documentos");

// The fields whose text is a number of centimetres, shown again as a number when left.
constexpr int kCamposMedida[] = {2, 3, 4, 5, 7, 8};
// The page and section sizes, which a ticket format does not use.
constexpr int kCamposPagina[] = {2, 3, 4, 5};

// The window's words, its table and its save question, with its fields and list.
DescripcionFichero textos_documento()
{
    DescripcionFichero d;
    d.tabla = kTablaFormatosImpresion;
    d.titulo = kTitulo;
    d.nombreVentana = QStringLiteral("frmFormatosImpresion");
    d.areaPermiso = QStringLiteral("C13");
    d.palabras = PalabrasRegistro::Para(QStringLiteral("formato"), Genero::Masculino);
    d.preguntaGuardar = QStringLiteral("El formato actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    // The panel above the tabs, the same number that colocarCampos passes to rejilla.
    const int arriba = -1;
    // The first number of each field is its index in bdCampo and etiCampo, and the rest of the
    // code uses it directly. The numbers jump from 9 to 16, so those arrays have empty places that
    // a loop over them must test for.
    d.campos = {
        {0, QStringLiteral("Codigo"), QStringLiteral("Código:"), 4, true, true, arriba},
        {1, QStringLiteral("Descripcion"), QStringLiteral("Descripción:"), 40, true, false, arriba},
        {2, QStringLiteral("Ancho"), QStringLiteral("Ancho:"), 17, false, false, arriba},
        {3, QStringLiteral("Alto"), QStringLiteral("Alto:"), 17, false, false, arriba},
        {4, QStringLiteral("Alto Cabecera"), QStringLiteral("Alto Cabecera:"), 17, false, false, arriba},
        {5, QStringLiteral("Alto Pie"), QStringLiteral("Alto Pie:"), 17, false, false, arriba},
        {6, QStringLiteral("Archivo Imagen"), QStringLiteral("Arch. Imagen:"), 100, false, false, arriba},
        {7, QStringLiteral("Horizontal Imagen"), QStringLiteral("Horizontal:"), 6, false, false, arriba},
        {8, QStringLiteral("Vertical Imagen"), QStringLiteral("Vertical:"), 6, false, false, arriba},
        {9, QStringLiteral("Longitud Descripcion"), QStringLiteral("Longitud Descripción en Tickets (1-40):"), 2, false,
         true, arriba},
        {16, QStringLiteral("urlQrCorte"), QStringLiteral("Corte url Qr:"), 2, false, true, arriba},
        {17, QStringLiteral("urlQrSize"), QStringLiteral("Tamaño Qr:"), 3, false, false, arriba},
        {18, QStringLiteral("urlQrmargen"), QStringLiteral("Margen Qr:"), 5, false, false, arriba},
    };
    d.columnas = {{QStringLiteral("Código"), QStringLiteral("Codigo"), 1100, 4},
                  {QStringLiteral("Descripcion"), QStringLiteral("Descripcion"), 3500},
                  {QStringLiteral("Fichero"), QStringLiteral("Fichero"), 2500},
                  {QStringLiteral("Ticket"), QStringLiteral("Ticket"), 800}};
    // The position of a page is its section number everywhere: 0 header, 1 detail, 2 foot. It
    // indexes rejillas_ and is cast to SeccionFormato, so the pages cannot be reordered on their
    // own.
    d.pestanas = {QStringLiteral("&1. Cabecera"), QStringLiteral("&2. Detalle"), QStringLiteral("&3. Pie")};
    d.preguntarAntesDeDejarAlta = true;
    d.listaEnPestana = true;
    d.abrirEnPrimero = true;
    return d;
}

// The column widths of a grid (twips): the header's style columns are narrower.
std::vector<ColumnaRejilla> columnasSeccion(int seccion, const frmFormatosImpresion& v)
{
    const bool cabecera = seccion == 0;
    auto decimal = [](int tecla, const QString& texto) { return FiltrarTeclaDecimal(tecla, true, texto); };
    const Qt::Alignment izquierda = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;
    // A right-aligned number of up to 17 characters, with NumeroNormalizado attached to the
    // column. The size column below is built by hand because it takes only 3 characters and has no
    // such function.
    auto numero = [&](const char* titulo, int ancho) {
        return ColumnaRejilla{QString::fromUtf8(titulo), ancho, 17, derecha, nullptr, decimal, true, &NumeroNormalizado};
    };
    // The column holds a shared pointer, not a copy of the values. The three grids therefore use
    // the same list objects, and a new set of values in comCampo reaches all of them at once.
    auto lista = [&](const char* titulo, int ancho, const std::shared_ptr<ListaRejilla>& l) {
        return ColumnaRejilla{QString::fromUtf8(titulo), ancho, 0, izquierda, l};
    };
    // The order of these columns is also the order of the texts in a LineaFormato: leerExtra and
    // lineasEnPantalla copy by column number. Other code relies on column 0 being the field, 1 its
    // own text, and 2 and 3 the position.
    return {
        lista("Campo", 2300, v.comCampo),
        ColumnaRejilla{QStringLiteral("Texto"), 1800, 255, izquierda},
        numero("Horizontal", 850),
        numero("Vertical", 750),
        lista("Alineacion", 900, v.comAlineacion),
        lista("Fuente", 1500, v.comFuente),
        ColumnaRejilla{QStringLiteral("Tamaño"), 700, 3, derecha, nullptr, decimal, false},
        lista("Negrita", cabecera ? 750 : 850, v.comSiNo),
        lista("Cursiva", cabecera ? 750 : 850, v.comSiNo),
        lista("Subrayado", 850, v.comSiNo),
        numero("Fin Horizontal", 1050),
        numero("Fin Vertical", 1000),
        lista("Color", 1300, v.comColor),
    };
}

// The pictures of the line buttons: a new line (a line with a plus) and a
// line taken out (a line with a cross).
QIcon iconoLinea(bool nueva)
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(90, 90, 90), 2));
    g.setBrush(Qt::white);
    g.drawRect(3, 10, 20, 12);
    g.setPen(QPen(nueva ? QColor(30, 130, 50) : QColor(190, 40, 40), 4, Qt::SolidLine, Qt::RoundCap));
    // The box drawn above ends at x = 23 (3 + 20). The plus is centred at (27, 16), just to its
    // right, and the cross at (26, 16), touching its edge.
    if (nueva) {
        g.drawLine(24, 16, 30, 16);
        g.drawLine(27, 13, 27, 19);
    } else {
        g.drawLine(22, 11, 30, 21);
        g.drawLine(30, 11, 22, 21);
    }
    return QIcon(p);
}

QPushButton* botonLinea(QWidget* padre, const char* nombre, bool nueva)
{
    auto* b = new QPushButton(padre);
    b->setObjectName(QString::fromUtf8(nombre));
    b->setIcon(iconoLinea(nueva));
    b->setIconSize(QSize(32, 32));
    b->setFixedSize(52, 52);
    // Clicking the button must not take the focus by itself; nuevaLinea and eliminaLinea put it in
    // the grid, on the line to work on.
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(nueva ? QStringLiteral("Nueva Línea (Ctrl+N)") : QStringLiteral("Eliminar Línea"));
    return b;
}

} // namespace

// The lists have to exist before the grids are built, since the columns take them and crearRejilla
// measures their entries. That is why they are made before cargar, and the adjustments to the
// finished grids come after it.
frmFormatosImpresion::frmFormatosImpresion(QWidget* padre) : VentanaFichero(textos_documento(), padre)
{
    setObjectName(QStringLiteral("frmFormatosImpresion"));
    auto lista = [](const char* nombre, const QStringList& valores) {
        auto l = std::make_shared<ListaRejilla>();
        l->nombre = QString::fromUtf8(nombre);
        l->fijarValores(valores);
        return l;
    };
    // Starts empty: its names depend on the kind and on the section page shown, and
    // comFichero_Click fills it once both are known.
    comCampo = lista("comCampo", {});
    // The program's own font list comes first; the families installed on the system are used only
    // when that list is empty.
    comFuente = lista("comFuente", ListaFuentes.isEmpty() ? QFontDatabase::families() : ListaFuentes);
    comAlineacion = lista("comAlineacion", kAlineacionesFormato);
    comSiNo = lista("comSiNo", {QStringLiteral("No"), QStringLiteral("Si")});
    comColor = lista("comColor", NombresColoresImpresion());
    cargar();
    // The grids take the height of their pages.
    for (int s = 0; s < 3; ++s)
        for (int f = 3; f < rejilla(s)->rowCount(); ++f)
            rejilla(s)->setRowStretch(f, 0);
    // The panels were filled after their layouts first measured them: measured
    // again, the window asks for the room its grids need.
    for (QWidget* w : findChildren<QWidget*>())
        w->updateGeometry();
}

frmFormatosImpresion::~frmFormatosImpresion() = default;

// ------------------------------------------------------------------ building

void frmFormatosImpresion::crearControles()
{
    // The fields go first. The tab signal connected in crearRejillas ends in comFichero_Click,
    // which uses the kind box, the check boxes and the up-down control made here.
    colocarCampos();
    crearRejillas();
    crearBarra();
}

void frmFormatosImpresion::colocarCampos()
{
    // The panel arrives with its fields already placed in a grid. They are taken out of that
    // layout, which neither deletes them nor changes their parent, and then set again in rows of
    // this window's own.
    QGridLayout* g = rejilla(-1);
    QWidget* panel = g->parentWidget();
    for (QLineEdit* c : bdCampo)
        if (c)
            g->removeWidget(c);
    for (QLabel* e : etiCampo)
        if (e)
            g->removeWidget(e);

    // Key filters: digits in the code, the length and the QR cut; numbers
    // (with a sign) in the sizes and positions, read again when left; plain
    // numbers in the QR size and margin.
    for (int i : kCamposMedida) {
        InstalarFiltroCampo(bdCampo[size_t(i)], TipoCampo::DecimalConSigno);
        bdCampo[size_t(i)]->installEventFilter(new FiltroSalidaCampo(bdCampo[size_t(i)], [](QObject* o) {
            auto* c = static_cast<QLineEdit*>(o);
            const QString t = c->text();
            // Text that cannot be read as a number stays as typed. The box is written only when
            // the text really differs, so passing through a field leaves its cursor and undo
            // history alone.
            if (!t.isEmpty() && LeerNumeroRegional(t)) {
                const QString normal = NumeroNormalizado(t);
                if (normal != t)
                    c->setText(normal);
            }
        }));
    }
    for (int i : {17, 18})
        InstalarFiltroCampo(bdCampo[size_t(i)], TipoCampo::Decimal);

    // As long as bdCampo so that a field and its unit share an index; the fields without a unit
    // keep a null here.
    etiUnidad.assign(bdCampo.size(), nullptr);
    auto unidad = [&](int i) {
        auto* e = new QLabel(QStringLiteral("cm."), panel);
        etiUnidad[size_t(i)] = e;
        return e;
    };
    // Each row is a horizontal layout in column 0 of the panel, so the widths of one row do not
    // bind the others. Column 1 is left for the keyboard button.
    auto fila = [&](int n) {
        auto* h = new QHBoxLayout;
        h->setSpacing(6);
        g->addLayout(h, n, 0);
        return h;
    };
    // Places label, box and, for a measure, its unit side by side. The unit label is created at
    // this point, so a field must be placed with its unit before aplicarEstadoControles can reach
    // it.
    auto campoCon = [&](QHBoxLayout* h, int i, int ancho, bool conUnidad) {
        h->addWidget(etiCampo[size_t(i)]);
        bdCampo[size_t(i)]->setFixedWidth(ancho);
        h->addWidget(bdCampo[size_t(i)]);
        if (conUnidad)
            h->addWidget(unidad(i));
    };

    QHBoxLayout* f0 = fila(0);
    campoCon(f0, 0, 64, false);
    f0->addSpacing(12);
    f0->addWidget(etiCampo[1]);
    f0->addWidget(bdCampo[1], 1);
    f0->addSpacing(12);
    etiFichero = new QLabel(QStringLiteral("Fichero:"), panel);
    comFichero = new QComboBox(panel);
    comFichero->setObjectName(QStringLiteral("comFichero"));
    comFichero->addItems(ClasesFormatoImpresion());
    comFichero->setMaxVisibleItems(22);
    comFichero->setMinimumSize(250, 32);
    etiFichero->setBuddy(comFichero);
    f0->addWidget(etiFichero);
    f0->addWidget(comFichero);

    // The keyboard button at the top right, beside the first two rows.
    if (btnTeclado) {
        // The button may sit in any of the window's layouts. Removing it from one that does not
        // hold it has no effect, so all of them are simply asked.
        for (QLayout* l : findChildren<QLayout*>())
            l->removeWidget(btnTeclado);
        btnTeclado->setParent(panel);
        g->addWidget(btnTeclado, 0, 1, 2, 1, Qt::AlignTop | Qt::AlignRight);
    }

    QHBoxLayout* f1 = fila(1);
    for (int i : kCamposPagina) {
        campoCon(f1, i, 72, true);
        f1->addSpacing(10);
    }
    chkTicket = new QCheckBox(QStringLiteral("Ticket"), panel);
    chkTicket->setObjectName(QStringLiteral("chkTicket"));
    f1->addWidget(chkTicket);
    f1->addStretch(1);

    QHBoxLayout* f2 = fila(2);
    f2->addWidget(etiCampo[6]);
    f2->addWidget(bdCampo[6], 1);
    // Sized 7 so that the buttons of the picture file stand at index 6, the number of their field;
    // the other places stay null.
    btnAbrir.assign(7, nullptr);
    btnEditar.assign(7, nullptr);
    btnAbrir[6] = new QPushButton(QStringLiteral("Buscar..."), panel);
    btnAbrir[6]->setObjectName(QStringLiteral("btnAbrir6"));
    btnAbrir[6]->setToolTip(QStringLiteral("Busca un archivo de imagen"));
    btnEditar[6] = new QPushButton(QStringLiteral("Editar"), panel);
    btnEditar[6]->setObjectName(QStringLiteral("btnEditar6"));
    btnEditar[6]->setToolTip(QStringLiteral("Edita el archivo de imagen"));
    for (QPushButton* b : {btnAbrir[6], btnEditar[6]}) {
        b->setMinimumSize(72, 32);
        b->setFocusPolicy(Qt::NoFocus);
        f2->addWidget(b);
    }
    connect(btnAbrir[6], &QPushButton::clicked, this, [this] { btnAbrir_Click(6); });
    connect(btnEditar[6], &QPushButton::clicked, this, [this] { btnEditar_Click(6); });
    f2->addSpacing(12);
    campoCon(f2, 7, 60, true);
    f2->addSpacing(10);
    campoCon(f2, 8, 60, true);

    QHBoxLayout* f3 = fila(3);
    auto* opciones = new QVBoxLayout;
    chkTamano = new QCheckBox(QStringLiteral("Tamaño Página según Impresora"), panel);
    chkTamano->setObjectName(QStringLiteral("chkTamano"));
    chkDetalle = new QCheckBox(QStringLiteral("Detalle de Albaranes en Factura"), panel);
    chkDetalle->setObjectName(QStringLiteral("chkDetalle"));
    opciones->addWidget(chkTamano);
    opciones->addWidget(chkDetalle);
    f3->addLayout(opciones);
    f3->addSpacing(12);
    auto* longitud = new QVBoxLayout;
    longitud->addWidget(etiCampo[9]);
    auto* caja = new QHBoxLayout;
    bdCampo[9]->setFixedWidth(48);
    caja->addWidget(bdCampo[9]);
    // The up-down control of the length: one step down or up, from 1 to 40.
    auto* flechas = new QWidget(panel);
    flechas->setObjectName(QStringLiteral("updownCampo9"));
    auto* hf = new QHBoxLayout(flechas);
    hf->setContentsMargins(0, 0, 0, 0);
    hf->setSpacing(2);
    // The down arrow is made first and so stands on the left.
    for (int paso : {-1, 1}) {
        auto* b = new QToolButton(flechas);
        b->setArrowType(paso < 0 ? Qt::DownArrow : Qt::UpArrow);
        b->setFixedSize(36, 32);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        hf->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, paso] {
            QLineEdit* c = bdCampo[9];
            // The result is held between 1 and 40 whatever was typed: at 40 a step up gives 41 and
            // stays at 40, at 1 a step down gives 0 and stays at 1, and from 75 a step down gives
            // 74 and lands on 40.
            c->setText(QString::number(std::clamp(int(ConvertirTextoALong(c->text())) + paso, 1, 40)));
        });
    }
    // Indexed by field number like bdCampo; only the length has such a control.
    updownCampo.assign(bdCampo.size(), nullptr);
    updownCampo[9] = flechas;
    caja->addWidget(flechas);
    caja->addStretch(1);
    longitud->addLayout(caja);
    f3->addLayout(longitud);
    f3->addStretch(1);

    // The QR options, two to a row.
    Frame1 = new QGroupBox(QStringLiteral(" Configuración Qr "), panel);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* qr = new QGridLayout(Frame1);
    qr->setContentsMargins(8, 2, 8, 4);
    qr->setVerticalSpacing(4);
    ChkUrlQr = new QCheckBox(QStringLiteral("Mostrar Texto qr:"), Frame1);
    ChkUrlQr->setObjectName(QStringLiteral("ChkUrlQr"));
    ChkUrlQr->setLayoutDirection(Qt::RightToLeft); // the caption before its box
    qr->addWidget(ChkUrlQr, 0, 0, 1, 2);
    // Each point is the column and row of the label, and the box goes one column further. Field 16
    // takes columns 2 and 3 of row 0, beside the check box that spans 0 and 1; fields 17 and 18
    // share row 1.
    const std::array<std::pair<int, QPoint>, 3> sitios = {{{16, {2, 0}}, {17, {0, 1}}, {18, {2, 1}}}};
    for (const auto& [i, sitio] : sitios) {
        etiCampo[size_t(i)]->setParent(Frame1);
        bdCampo[size_t(i)]->setParent(Frame1);
        bdCampo[size_t(i)]->setFixedWidth(56);
        qr->addWidget(etiCampo[size_t(i)], sitio.y(), sitio.x(), Qt::AlignRight);
        qr->addWidget(bdCampo[size_t(i)], sitio.y(), sitio.x() + 1);
    }
    f3->addWidget(Frame1);

    // Every change is an edit of the format shown.
    connect(chkTicket, &QCheckBox::toggled, this, [this] { chkTicket_Click(); });
    for (QCheckBox* c : {chkTamano, chkDetalle, ChkUrlQr})
        connect(c, &QCheckBox::toggled, this, [this] { alCambiar(); });
    // The activated signal fires only for a choice by the user. Code that sets the kind, as
    // leerExtra and limpiarExtra do, has to call comFichero_Click itself.
    connect(comFichero, &QComboBox::activated, this, [this] {
        comFichero_Click();
        // Choosing the stored kind again changes nothing; another kind does.
        if (comFichero->currentText() != ficheroGuardado_)
            alCambiar();
    });

    // Tab order: the fields in reading order, then the section pages.
    QWidget* orden[] = {bdCampo[0], bdCampo[1], comFichero, bdCampo[2], bdCampo[3], bdCampo[4], bdCampo[5],
                        chkTicket,  bdCampo[6], bdCampo[7], bdCampo[8], chkTamano, chkDetalle, bdCampo[9],
                        ChkUrlQr,   bdCampo[16], bdCampo[17], bdCampo[18], tabFichero};
    // Links each control to the one before it, so the array above is the whole order and a new
    // field only needs its place there.
    for (size_t i = 1; i < std::size(orden); ++i)
        setTabOrder(orden[i - 1], orden[i]);
}

// Builds the grid of one section without a parent; crearRejillas gives it to its page, which then
// owns it. The three grids differ only in their name and in the width of two style columns.
RejillaEditable* frmFormatosImpresion::crearRejilla(int seccion)
{
    auto* r = new RejillaEditable(columnasSeccion(seccion, *this), 1);
    static const char* const nombres[] = {"gridCabecera", "gridDetalle", "gridPie"};
    r->setObjectName(QString::fromUtf8(nombres[seccion]));
    r->setFlechasCambianFila(true);
    r->horizontalHeader()->setHighlightSections(false);
    // The text of an element belongs to a fixed text and a QR code only.
    r->celdaEditable = [r](int fila, int columna) {
        // Looks at the field in column 0 of the same line, so the answer changes as soon as
        // another field is picked. The other columns can be edited whatever the field is.
        return columna != 1 || CampoConTextoPropio(r->textoCelda(fila, 0));
    };
    // This signal comes for each cell whose content changes, including those written by code,
    // unless the grid's signals are blocked as in nuevaLinea.
    connect(r, &QTableWidget::itemChanged, this, [this] { alCambiar(); });
    // Each column at least as wide as its caption and, for the short lists,
    // as its longest entry, so that no text is cut.
    const QFontMetrics cabecera(r->horizontalHeader()->font());
    const QFontMetrics celdas(r->font());
    const QStringList cortas[] = {comAlineacion->valores, comSiNo->valores, comColor->valores};
    for (int c = 0; c < kColumnasElemento; ++c) {
        // The added pixels leave room for the cell margins, and for a list entry a little more.
        // With a caption 60 pixels wide and a longest entry of 70, the needs are 78 and 98, so the
        // column gets at least 98.
        int ancho = cabecera.horizontalAdvance(r->horizontalHeaderItem(c)->text()) + 18;
        // The lists are compared by their entries, so the three yes/no columns all match the same
        // one. Field and font names are left out, as they can be long.
        const ColumnaRejilla& col = r->columnas().at(size_t(c));
        for (const QStringList& lista : cortas)
            if (col.lista && col.lista->valores == lista)
                for (const QString& v : lista)
                    ancho = std::max(ancho, celdas.horizontalAdvance(v) + 28);
        r->setColumnWidth(c, std::max(r->columnWidth(c), ancho));
    }
    return r;
}

void frmFormatosImpresion::crearRejillas()
{
    const std::array<std::pair<const char*, const char*>, 3> botones = {
        {{"btnCabNuevo", "btnCabEliminar"}, {"btnDetNuevo", "btnDetEliminar"}, {"btnPieNuevo", "btnPieEliminar"}}};
    std::array<std::pair<QPushButton*, QPushButton*>, 3> creados;
    for (int s = 0; s < 3; ++s) {
        QGridLayout* g = rejilla(s);
        QWidget* pagina = g->parentWidget();
        RejillaEditable* r = crearRejilla(s);
        r->setParent(pagina);
        rejillas_[size_t(s)] = r;
        // The grid spans rows 0 to 2 while the buttons use rows 0 and 1 of the next column. Row 2
        // takes the spare height, which keeps the buttons together at the top.
        g->addWidget(r, 0, 0, 3, 1);
        QPushButton* nuevo = botonLinea(pagina, botones[size_t(s)].first, true);
        QPushButton* elimina = botonLinea(pagina, botones[size_t(s)].second, false);
        g->addWidget(nuevo, 0, 1);
        g->addWidget(elimina, 1, 1);
        g->setRowStretch(2, 1);
        g->setColumnStretch(0, 1);
        g->setColumnStretch(1, 0);
        // The grid scrolls its own lines; its page never scrolls.
        if (auto* desplazable = qobject_cast<QScrollArea*>(tabFichero->widget(s)))
            desplazable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        creados[size_t(s)] = {nuevo, elimina};
    }
    // These names are second pointers to the same grids. Code for all sections goes through
    // rejillas_, so both must point to the same objects.
    gridCabecera = rejillas_[0];
    gridDetalle = rejillas_[1];
    gridPie = rejillas_[2];
    std::tie(btnCabNuevo, btnCabEliminar) = creados[0];
    std::tie(btnDetNuevo, btnDetEliminar) = creados[1];
    std::tie(btnPieNuevo, btnPieEliminar) = creados[2];
    connect(btnCabNuevo, &QPushButton::clicked, this, &frmFormatosImpresion::btnCabNuevo_Click);
    connect(btnCabEliminar, &QPushButton::clicked, this, &frmFormatosImpresion::btnCabEliminar_Click);
    connect(btnDetNuevo, &QPushButton::clicked, this, &frmFormatosImpresion::btnDetNuevo_Click);
    connect(btnDetEliminar, &QPushButton::clicked, this, &frmFormatosImpresion::btnDetEliminar_Click);
    connect(btnPieNuevo, &QPushButton::clicked, this, &frmFormatosImpresion::btnPieNuevo_Click);
    connect(btnPieEliminar, &QPushButton::clicked, this, &frmFormatosImpresion::btnPieEliminar_Click);

    // Another section page: what was being typed goes into its own grid, and
    // the picker offers the names of the section now shown.
    connect(tabFichero, &QTabWidget::currentChanged, this, [this] {
        confirmarEdiciones();
        comFichero_Click();
    });
    // Changing the page of the other tab set also commits an open cell, so that typed text is not
    // left hanging in an editor out of sight.
    connect(tabLista, &QTabWidget::currentChanged, this, [this] { confirmarEdiciones(); });
}

void frmFormatosImpresion::crearBarra()
{
    // The preview and the test print, after the duplicate and before the help.
    QAction* ayuda = toolFichero->findChild<QAction*>(QStringLiteral("ayuda"));
    const std::array<std::array<const char*, 4>, 2> botones = {{
        {"vistaprevia", "V.Previa", "Vista Previa", "Muestra una vista previa de este formato de impresión."},
        {"pruebaimpresion", "Imprimir", "Prueba de Impresión", "Imprime en papel una prueba de impresión de este formato."},
    }};
    for (const auto& [clave, texto, consejo, pista] : botones) {
        auto* a = new QAction(QString::fromUtf8(texto), toolFichero);
        // The key becomes the action's object name and is also what botonExtra compares, so the
        // two places must be changed together.
        const QString k = QString::fromUtf8(clave);
        a->setObjectName(k);
        a->setToolTip(QString::fromUtf8(consejo));
        a->setStatusTip(QString::fromUtf8(pista));
        // Each action goes directly before the help, so the two end up in the order of the array.
        toolFichero->insertAction(ayuda, a);
        connect(a, &QAction::triggered, this, [this, k] { ejecutarBoton(k); });
        if (QWidget* boton = toolFichero->widgetForAction(a))
            boton->setMinimumSize(56, 48);
    }
    toolFichero->insertSeparator(ayuda);
}

// ------------------------------------------------------------------ the kind

void frmFormatosImpresion::comFichero_Click()
{
    // Brings everything that depends on the kind into line with it. It runs when the user picks a
    // kind, when the section page changes, and when a format is read or cleared, so it must give
    // the same result if repeated.
    const QString clase = comFichero->currentText();
    chkDetalle->setEnabled(ClaseConDetalleAlbaranes(clase));
    const bool longitud = ClaseConLongitudDescripcion(clase);
    // A kind without this length must not keep the number of the previous one. The field is
    // cleared here, and leerExtra writes the stored value only after this call.
    if (!longitud)
        bdCampo[9]->clear();
    aplicarEstadoControles();
    QStringList columnas;
    try {
        dao::Database bd = abrirBase();
        // If the table cannot be read the list stays empty, and the names are then worked out from
        // the kind and section alone.
        columnas = ColumnasTablaOrigen(bd, clase);
    } catch (const std::exception& e) {
        // The picker still offers the catalogue's names.
        MostrarError(e);
    }
    // With no page selected the index is -1, which max turns into 0, the header.
    comCampo->fijarValores(
        CamposOfrecidos(clase, static_cast<SeccionFormato>(std::max(0, tabFichero->currentIndex())), columnas));
}

void frmFormatosImpresion::chkTicket_Click()
{
    alCambiar();
    const bool ticket = chkTicket->isChecked();
    for (RejillaEditable* r : rejillas_) {
        // Only the captions change. Columns 2 and 3 keep their values, which are not converted
        // between centimetres and ticket positions.
        r->horizontalHeaderItem(2)->setText(ticket ? QStringLiteral("Columna") : QStringLiteral("Horizontal"));
        r->horizontalHeaderItem(3)->setText(ticket ? QStringLiteral("Linea") : QStringLiteral("Vertical"));
    }
    aplicarEstadoControles();
}

// Which controls apply: the page sizes unless the format is a ticket, the
// description length for a sales ticket only, while the fields are enabled.
void frmFormatosImpresion::aplicarEstadoControles()
{
    // The boxes follow both the record's state and the ticket box, while the labels follow the
    // ticket box alone. The labels therefore stay readable on a format that is only being looked
    // at.
    const bool pagina = camposHabilitados_ && !chkTicket->isChecked();
    for (int i : kCamposPagina) {
        bdCampo[size_t(i)]->setEnabled(pagina);
        etiCampo[size_t(i)]->setEnabled(!chkTicket->isChecked());
        etiUnidad[size_t(i)]->setEnabled(!chkTicket->isChecked());
    }
    const bool longitud = ClaseConLongitudDescripcion(comFichero->currentText());
    etiCampo[9]->setEnabled(longitud);
    bdCampo[9]->setEnabled(camposHabilitados_ && longitud);
    updownCampo[9]->setEnabled(camposHabilitados_ && longitud);
}

// ------------------------------------------------------------------ lines

void frmFormatosImpresion::nuevaLinea(RejillaEditable* r)
{
    // What is being typed must be in its cell before the line is tested; otherwise a field just
    // chosen would still count as empty.
    r->confirmarEdicion();
    // With no current line, line 1 is the current one.
    const int fila = std::max(0, r->currentRow());
    const int columna = std::max(0, r->currentColumn());
    // A line with no field is used as the new one, so repeated presses do not pile up blank lines.
    if (r->textoCelda(fila, 0).isEmpty()) {
        r->setCurrentCell(fila, columna);
        r->setFocus();
        return;
    }
    {
        // Writing the empty cells would otherwise report a change for one cell after another. The
        // blocker silences the grid's own signals and not those of its model, so the new row still
        // appears, and it ends with this block, before the current cell moves.
        const QSignalBlocker sinAvisos(r);
        r->insertRow(fila + 1);
        for (int c = 0; c < kColumnasElemento; ++c)
            r->fijarTextoCelda(fila + 1, c, QString());
    }
    r->setCurrentCell(fila + 1, 0);
    r->setFocus();
}

void frmFormatosImpresion::eliminaLinea(RejillaEditable* r)
{
    r->confirmarEdicion();
    const int fila = std::max(0, r->currentRow());
    // Removing the last row would leave nothing to type in, and the rest of the code counts on a
    // row 0.
    if (r->rowCount() <= 1) {
        // The grid keeps its one line, emptied.
        for (int c = 0; c < kColumnasElemento; ++c)
            r->fijarTextoCelda(0, c, QString());
    } else {
        r->removeRow(fila);
    }
    // The line that moves up into the gap becomes current, or the last one if the end was removed.
    // Deleting row 2 of three leaves two rows, and min(2, 1) selects row 1.
    r->setCurrentCell(std::min(fila, r->rowCount() - 1), 0);
    r->setFocus();
}

// The six handlers report the change themselves, because inserting or removing a row does not send
// itemChanged.
void frmFormatosImpresion::btnCabNuevo_Click() { nueva_linea_cabecera(); alCambiar(); }
void frmFormatosImpresion::btnCabEliminar_Click() { elimina_linea_cabecera(); alCambiar(); }
void frmFormatosImpresion::btnDetNuevo_Click() { nueva_linea_detalle(); alCambiar(); }
void frmFormatosImpresion::btnDetEliminar_Click() { elimina_linea_detalle(); alCambiar(); }
void frmFormatosImpresion::btnPieNuevo_Click() { nueva_linea_pie(); alCambiar(); }
void frmFormatosImpresion::btnPieEliminar_Click() { elimina_linea_pie(); alCambiar(); }

void frmFormatosImpresion::vaciarRejillas()
{
    for (RejillaEditable* r : rejillas_) {
        // An editor still open is closed before the cells are emptied, so that its text cannot
        // land in the cleared line.
        r->confirmarEdicion();
        r->setRowCount(1);
        r->vaciar();
        r->setCurrentCell(0, 0);
    }
}

// Returns the lines of each section from top to bottom, blank ones included, with the texts in
// column order. It reads the cells only, so an open editor has to be committed beforehand for its
// text to count.
LineasSecciones frmFormatosImpresion::lineasEnPantalla() const
{
    LineasSecciones lineas;
    for (int s = 0; s < 3; ++s) {
        const RejillaEditable* r = rejillas_[size_t(s)];
        for (int f = 0; f < r->rowCount(); ++f) {
            LineaFormato l;
            for (int c = 0; c < kColumnasElemento; ++c)
                l << r->textoCelda(f, c);
            lineas[size_t(s)].push_back(l);
        }
    }
    return lineas;
}

// Commits the open editor of each grid. The null test covers a call made before crearRejillas has
// filled the array.
void frmFormatosImpresion::confirmarEdiciones()
{
    for (RejillaEditable* r : rejillas_)
        if (r)
            r->confirmarEdicion();
}

// A cell editor is a descendant of its grid and not the grid itself, so both cases are tested. A
// null control, as when nothing has the focus, gives null.
RejillaEditable* frmFormatosImpresion::rejillaDe(const QWidget* control) const
{
    for (RejillaEditable* r : rejillas_)
        if (control && (control == r || r->isAncestorOf(control)))
            return r;
    return nullptr;
}

// ------------------------------------------------------------------ reading and writing

void frmFormatosImpresion::leerExtra(const dao::Recordset& rs)
{
    // Cleared at the start of each read, so a failure with one format does not block the saving of
    // the next.
    lecturaFallida_ = false;
    ficheroGuardado_ = FormatearValor(rs(QStringLiteral("Fichero")));
    if (comFichero->findText(ficheroGuardado_) < 0)
        comFichero->addItem(ficheroGuardado_); // a kind of an older program is kept as it stands
    // The box can only select an entry it has, which is why an unknown kind is added first.
    comFichero->setCurrentText(ficheroGuardado_);
    // Must come before the fields below are filled, because it clears the description length for
    // the kinds that have none.
    comFichero_Click();
    ChkUrlQr->setChecked(rs(QStringLiteral("urlQr")).toBool());
    bdCampo[16]->setText(TextoQr(rs(QStringLiteral("urlQrCorte")), QStringLiteral("35")));
    bdCampo[17]->setText(TextoQr(rs(QStringLiteral("urlQrSize")), QStringLiteral("100")));
    bdCampo[18]->setText(TextoQr(rs(QStringLiteral("urlQrmargen")), QStringLiteral("2")));
    chkTicket->setChecked(rs(QStringLiteral("Ticket")).toBool());
    chkTamano->setChecked(rs(QStringLiteral("Pagina Predeterminada")).toBool());
    const bool detalle = ClaseConDetalleAlbaranes(ficheroGuardado_);
    // A stored tick is ignored for a kind that has no delivery note detail, so the box never shows
    // a choice that does not apply.
    chkDetalle->setChecked(detalle && rs(QStringLiteral("Detalle")).toBool());
    chkDetalle->setEnabled(detalle);
    bdCampo[9]->setText(ClaseConLongitudDescripcion(ficheroGuardado_)
                            ? FormatearValor(rs(QStringLiteral("Longitud Descripcion")))
                            : QString());
    // A kind with a header only has no use for the other two pages. Disabling them also stops
    // Ctrl+N from adding lines there, since teclaExtra asks whether the page is enabled.
    const bool soloCabecera = ClaseSoloCabecera(ficheroGuardado_);
    tabFichero->setTabEnabled(1, !soloCabecera);
    tabFichero->setTabEnabled(2, !soloCabecera);

    const qint32 codigo = rs(QStringLiteral("Codigo")).toInt();
    try {
        dao::Database bd = abrirBase();
        const LineasSecciones lineas = LeerLineasFormato(bd, codigo);
        // The copy that comprobarAntesDeGuardar compares with the database. It is taken together
        // with the lines, so that it stands for what the user sees.
        contenidoLeido_ = ContenidoFormatoGuardado(bd, codigo);
        for (int s = 0; s < 3; ++s) {
            RejillaEditable* r = rejillas_[size_t(s)];
            r->confirmarEdicion();
            const std::vector<LineaFormato>& l = lineas[size_t(s)];
            // A section with no stored lines still gets one blank row to type in: 0 lines give 1
            // row, 5 lines give 5.
            r->setRowCount(std::max<int>(1, int(l.size())));
            r->vaciar();
            for (size_t f = 0; f < l.size(); ++f)
                for (int c = 0; c < kColumnasElemento; ++c)
                    r->fijarTextoCelda(int(f), c, l[f].value(c));
            r->setCurrentCell(0, 0);
        }
    } catch (const std::exception& e) {
        // A format read in part is not saved over the stored one (see comprobarAntesDeGuardar).
        lecturaFallida_ = true;
        MostrarError(e);
    }
}

void frmFormatosImpresion::limpiarExtra()
{
    chkTicket->setChecked(false);
    // Selecting by code does not fire the activated signal, hence the explicit call that follows.
    comFichero->setCurrentIndex(0);
    comFichero_Click();
    vaciarRejillas();
    lecturaFallida_ = false;
    // A cleared form stands for no stored format, so there is nothing to compare with.
    contenidoLeido_.reset();
}

void frmFormatosImpresion::habilitarExtra(bool activo)
{
    // Kept because the kind and the ticket box are evaluated again at other times; without it,
    // those calls could enable boxes while the record is not open for editing.
    camposHabilitados_ = activo;
    comFichero->setEnabled(activo);
    aplicarEstadoControles();
}

// Returns false to stop the save. It refuses after an incomplete read, after a database error and
// when the format is gone, and asks the user when the stored content has changed since it was
// read.
bool frmFormatosImpresion::comprobarAntesDeGuardar()
{
    // A new format has no stored content that could be overwritten.
    if (EnAlta())
        return true;
    if (lecturaFallida_) {
        Mensaje(QStringLiteral("El formato no se pudo leer entero, así que no se guarda encima del guardado. "
                               "Vuelva a leerlo con Actualizar (Ctrl+Z)."),
                Botones::Aceptar, Icono::Exclamacion, kTitulo);
        return false;
    }
    // Another designer may have saved this format since it was shown.
    std::optional<QString> guardado;
    try {
        dao::Database bd = abrirBase();
        guardado = ContenidoFormatoGuardado(bd, ConvertirTextoALong(textoCampo(0)));
    } catch (const std::exception& e) {
        MostrarError(e);
        // Without the stored content a change by another user could not be noticed, so the save is
        // stopped rather than risked.
        return false;
    }
    if (!guardado) {
        Mensaje(QStringLiteral("Otro usuario ha eliminado este formato mientras lo modificaba. Sus cambios siguen en "
                               "pantalla: puede guardarlos como un formato nuevo con Duplicar."),
                Botones::Aceptar, Icono::Exclamacion, kTitulo);
        return false;
    }
    // Saving replaces the whole format, so a difference anywhere in it is enough to ask. Any
    // answer other than yes stops the save and leaves the edits on screen.
    if (guardado != contenidoLeido_
        && Mensaje(QStringLiteral("Otro usuario ha guardado cambios en este formato después de que usted lo abriera. "
                                  "¿Desea sustituirlos por los suyos?"),
                   Botones::SiNo, Icono::Pregunta, kTitulo)
               != Respuesta::Si)
        return false;
    return true;
}

void frmFormatosImpresion::escribirExtra(dao::Recordset& rs)
{
    rs.setValue(QStringLiteral("Fichero"), comFichero->currentText());
    rs.setValue(QStringLiteral("urlQr"), ChkUrlQr->isChecked());
    rs.setValue(QStringLiteral("Pagina Predeterminada"), chkTamano->isChecked());
    rs.setValue(QStringLiteral("Ticket"), chkTicket->isEnabled() && chkTicket->isChecked());
    // A box can be disabled and still ticked, for instance after changing to a kind without this
    // detail. Testing both stores false in that case.
    rs.setValue(QStringLiteral("Detalle"), chkDetalle->isEnabled() && chkDetalle->isChecked());
    // The helper gets both the kind and the text, because the length has a meaning only for some
    // kinds whatever the box contains.
    rs.setValue(QStringLiteral("Longitud Descripcion"),
                LongitudDescripcionAGuardar(ClaseConLongitudDescripcion(comFichero->currentText()), textoCampo(9)));
}

void frmFormatosImpresion::despuesDeEscribir(dao::Database& bd, const QVariant& clave)
{
    // The lines carry the code of their format, so they are written once its row is in place. They
    // go through the database object received, not a new one, which keeps them with the record's
    // own write.
    EscribirLineasFormato(bd, clave.toInt(), lineasEnPantalla());
}

void frmFormatosImpresion::antesDeEliminar(dao::Database& bd, const QVariant& clave)
{
    // Replacing the lines of this code with an empty set removes them all. It happens before the
    // format itself goes, so no lines are left without their format.
    ReemplazarFilasHijas(bd, kTablaCamposImpresion, {{QStringLiteral("Codigo"), clave}}, {});
}

// ------------------------------------------------------------------ keys

bool frmFormatosImpresion::teclaDelControl(QKeyEvent* evento)
{
    // The answer is whether the key belongs to the control with the focus; false leaves it to the
    // window.
    QWidget* foco = QApplication::focusWidget();
    const int k = evento->key();
    // The keypad flag is dropped so that the Enter of the numeric keypad counts the same as the
    // main one.
    const auto m = evento->modifiers() & ~Qt::KeypadModifier;
    // Copy and undo in a text box are the box's own.
    if (m == Qt::ControlModifier && (k == Qt::Key_C || k == Qt::Key_Z) && qobject_cast<QLineEdit*>(foco))
        return true;
    RejillaEditable* r = rejillaDe(foco);
    if (!r || m != Qt::NoModifier)
        return false;
    // A grid's Enter opens its cell editor; the editor's Enter and Escape close it.
    if (k == Qt::Key_Return || k == Qt::Key_Enter)
        return true;
    // When the focus is on the grid itself no editor is open, so Escape is the window's.
    return k == Qt::Key_Escape && foco != r;
}

bool frmFormatosImpresion::teclaExtra(QKeyEvent* evento)
{
    // Ctrl+N adds a line to the section on view, and true reports the key as used. On a disabled
    // page the key is not taken.
    if (evento->key() == Qt::Key_N && (evento->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
        const int pagina = tabFichero->currentIndex();
        if (pagina >= 0 && pagina < 3 && tabFichero->isTabEnabled(pagina)) {
            nuevaLinea(rejillas_[size_t(pagina)]);
            return true;
        }
    }
    return false;
}

// ------------------------------------------------------------------ picture

void frmFormatosImpresion::btnAbrir_Click(int indice)
{
    // The index is the number of the field that holds the path, 6 for the picture.
    QLineEdit* c = campo(indice);
    const QString elegido =
        ElegirFicheroAbrir(QStringLiteral("Abrir imagen"), c->text(), QStringLiteral("Archivos de imagen (*.bmp *.gif *.jpg)"));
    // Nothing chosen means the dialog was cancelled, and the path already in the box stays.
    if (elegido.isEmpty())
        return;
    c->setText(elegido);
    c->setFocus();
    MoverFoco(c, true);
}

void frmFormatosImpresion::btnEditar_Click(int indice)
{
    EjecutarShell(textoCampo(indice));
}

// ------------------------------------------------------------------ preview and test print

void frmFormatosImpresion::botonExtra(const QString& clave)
{
    // The keys are those given to the actions in crearBarra; any other key is ignored.
    if (clave == QLatin1String("vistaprevia"))
        vista_previa();
    else if (clave == QLatin1String("pruebaimpresion"))
        prueba_impresion();
}

void frmFormatosImpresion::vista_previa() { probarFormato(PruebaFormato::VistaPrevia); }

void frmFormatosImpresion::prueba_impresion() { probarFormato(PruebaFormato::Impresion); }

// Common path of the preview and the test print. It stops for a ticket, for a format not yet
// stored and for a kind with no document to use as a sample, and warns about unsaved changes
// before going on.
void frmFormatosImpresion::probarFormato(PruebaFormato prueba)
{
    const bool previa = prueba == PruebaFormato::VistaPrevia;
    if (chkTicket->isChecked()) {
        Mensaje(TextoPruebaTicket(prueba), Botones::Aceptar, Icono::Informacion, kTitulo);
        return;
    }
    // The run finds the format by its code in the database, where a new one does not exist yet.
    if (EnAlta()) {
        Mensaje(QStringLiteral("El formato nuevo aún no está guardado. Guárdelo para poder ")
                    + (previa ? QStringLiteral("ver su vista previa.") : QStringLiteral("imprimir una prueba.")),
                Botones::Aceptar, Icono::Informacion, kTitulo);
        return;
    }
    const QString clase = comFichero->currentText();
    try {
        dao::Database bd = abrirBase();
        // The sample is looked up by the kind on screen, while the layout comes from the stored
        // format with the code in field 0.
        const std::optional<qint32> numero = NumeroMuestraFormato(bd, clase);
        if (!numero) {
            Mensaje(TextoSinMuestra(clase, prueba), Botones::Aceptar, Icono::Informacion, kTitulo);
            return;
        }
        if (Modificado())
            Mensaje(QStringLiteral("Los cambios sin guardar no aparecen en la ")
                        + (previa ? QStringLiteral("vista previa") : QStringLiteral("prueba de impresión"))
                        + QStringLiteral(": se usa el formato tal como está guardado."),
                    Botones::Aceptar, Icono::Informacion, kTitulo);
        const qint32 codigo = ConvertirTextoALong(textoCampo(0));
        if (previa) {
            // The file opened is the one the run wrote: it is named after the
            // stored format's kind, which may differ from the kind on screen.
            const ResultadoDocumentoPdf pdf = imprimirDocumentoPdf(codigo, *numero, {QString::number(*numero)});
            if (!pdf.escrito()) {
                Mensaje(pdf.motivo.isEmpty() ? QStringLiteral("No se pudo escribir la vista previa.") : pdf.motivo,
                        Botones::Aceptar, Icono::Exclamacion, kTitulo);
                return;
            }
            // Parts left out do not stop the preview: the user is told which they are, and the
            // file is opened all the same.
            if (!pdf.omitidos.isEmpty())
                Mensaje(QStringLiteral("La vista previa deja fuera:\n") + pdf.omitidos.join(QLatin1Char('\n')),
                        Botones::Aceptar, Icono::Exclamacion, kTitulo);
            EjecutarShell(pdf.ruta);
            return;
        }
        const EstadoImpresionDocumento estado =
            ImprimirDocumento(codigo, *numero, false, false, false, false, superficiePrueba);
        // At most one message is shown, the most serious first: the reason nothing was printed,
        // then the parts that failed, then the file written in place of paper. A reason already
        // shown during the run is not repeated.
        if (!estado.motivo.isEmpty() && !estado.motivoMostrado)
            Mensaje(estado.motivo, Botones::Aceptar, Icono::Exclamacion, kTitulo);
        else if (!estado.fallos.isEmpty())
            Mensaje(QStringLiteral("No se pudo imprimir toda la prueba:\n") + estado.fallos.join(QLatin1Char('\n')),
                    Botones::Aceptar, Icono::Exclamacion, kTitulo);
        else if (!estado.fichero.isEmpty())
            Mensaje(TextoImpresoEnPdf(estado.fichero, estado.sinImpresora), Botones::Aceptar, Icono::Informacion,
                    kTitulo);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

} // namespace brv
