/*
 * Edits an article: its fields, prices with and without VAT, bar codes, picture and touch button
 * look, beside a list of articles. registro_ holds the values being edited and the controls mirror
 * it: edits go from a control to registro_, and mostrarRegistro() brings them back. While
 * rellenando_ is above 0 the handlers treat changes as the window's own filling. The base window
 * drives reading, saving and deleting through hooks such as leerExtra, escribirExtra and
 * despuesDeLeer. Bar codes and the article list are read when their page is first shown.
 */
#include "masters/ventanas/frmArticulos.h"
#include "masters/ventanas/PestanasArticulo.h"

#include "core/Dialogos.h"
#include "core/ImagenEscalada.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/ModNumeracion.h"
#include "core/RejillaExcel.h"
#include "core/Rutas.h"
#include "core/UtilidadesSistema.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/AyudasFormulario.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/frmAnotaciones.h"
#include "masters/Codigo39.h"
#include "masters/ventanas/NotasMaestro.h"
#include "masters/ventanas/frmArticulosCompuestos.h"
#include "ui/DibujoTobrelButton.h"
#include "platform/office/DocumentoDocx.h"
#include "platform/office/HojaXlsx.h"
#include "platform/settings/Configuracion.h"
#include "ui/dialogs/ModCmnDlg.h"
#include "ui/printing/PrinterFlex.h"
#include "ui/printing/RejillaFlex.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace brv {

namespace {

// Place of the bar code page among the tabs, counted from 0. It must agree with the order of
// d.pestanas in DescripcionArticulos, where that caption is the third.
constexpr int kArtPaginaBarras = 2;
constexpr int kLadoImagenArticulo = 150;

// One labelled box: campo is its index in bdCampo and the key to its column through
// ColumnaDeCampo, and pagina is the tab it sits on, 0 or 1.
struct EtiquetaArticulo {
    int campo;
    const char* texto;
    int pagina;
};
// The captions of the boxes, page by page, in the order they are laid out.
constexpr EtiquetaArticulo kEtiquetasArticulo[] = {
    {0, "Referencia:", 0},         {1, "Descripción:", 0},        {47, "Descripción TPV:", 0},
    {8, "Stock:", 0},              {15, "PVP 1:", 0},             {16, "PVP 2:", 0},
    {17, "PVP 3:", 0},             {18, "PVP 4:", 0},             {19, "PVP 5:", 0},
    {20, "PVP 6:", 0},             {21, "PVP 7:", 0},             {22, "PVP 8:", 0},
    {23, "PVP 9:", 0},             {30, "Ultimo Pr. Compra:", 0}, {37, "Pr. Medio Compra:", 0},
    {7, "Ubicación:", 1},          {9, "Stock Mínimo:", 1},       {10, "Stock Máximo:", 1},
    {11, "Stock Optimo:", 1},      {12, "Mínimo a Vender:", 1},   {13, "Mínimo a Comprar:", 1},
    {14, "Ref. Proveedor 1:", 1},  {50, "Ref. Proveedor 2:", 1},  {51, "Ref. Proveedor 3:", 1},
    {52, "Pr. Proveedor 1:", 1},   {53, "Pr. Proveedor 2:", 1},   {54, "Pr. Proveedor 3:", 1},
    {38, "% Beneficio PVP 1:", 1}, {39, "% Beneficio PVP 2:", 1}, {40, "% Beneficio PVP 3:", 1},
    {41, "% Beneficio PVP 4:", 1}, {42, "% Beneficio PVP 5:", 1}, {43, "% Beneficio PVP 6:", 1},
    {44, "% Beneficio PVP 7:", 1}, {45, "% Beneficio PVP 8:", 1}, {46, "% Beneficio PVP 9:", 1},
    {27, "Medida:", 1},            {28, "U. Medida:", 1},         {29, "Peso:", 1},
    {32, "Tabla Dto. (0-9):", 1},  {33, "Fec. Alta:", 1},         {34, "Fec. Caducidad:", 1},
    {36, "Uds. por Bulto:", 1},    {71, "Tamaño:", 1},            {25, "Imagen TPV:", 1},
    {35, "Dias Garantía:", 1},
};

// Greatest length of a text column, looked up by its name. A column that is not in the map, such
// as a price or a quantity, answers 0. The map is static, so it is built once, at the first call.
int longitudCampo(const ColumnaArticulo& c)
{
    static const std::map<QString, int> largos = {
        {QStringLiteral("Referencia"), 25},        {QStringLiteral("Descripcion"), 40},
        {QStringLiteral("Descripcion Corta"), 25}, {QStringLiteral("Ubicacion"), 40},
        {QStringLiteral("Referencia Proveedor"), 13}, {QStringLiteral("Referencia Proveedor 2"), 13},
        {QStringLiteral("Referencia Proveedor 3"), 13}, {QStringLiteral("Unidad Medida"), 15},
        {QStringLiteral("Archivo Imagen"), 100},   {QStringLiteral("Tabla Descuento"), 1},
    };
    const auto i = largos.find(c.nombre);
    return i == largos.end() ? 0 : i->second;
}

// The in-cell editor of the bar codes takes at most the characters its column stores.
class EditorBarras : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The cast guards against an editor that is not a line edit, which is returned untouched. The
    // clamp keeps the column within the three limits, so an unexpected column cannot read past the
    // array. The item handler in crearControles cuts to the same limits any text that reaches a
    // cell by another way.
    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(padre, opcion, indice);
        if (auto* ed = qobject_cast<QLineEdit*>(w)) {
            const int limite[] = {kLargoCodigoBarras, kLargoDescripcionBarras, kLargoNotasBarras};
            ed->setMaxLength(limite[std::clamp(indice.column(), 0, 2)]);
            ed->setStyleSheet(QStringLiteral("background: #ffffc0; border: 2px solid #ff8000;"));
        }
        return w;
    }
};

// This list, kColumnasCombo and combosCodigo() are read with the same index and must keep the same
// order and size. Index 2, for instance, is "UltimoProveedor1Articulos", the column "Proveedor 1"
// and the combo comProveedor[0]. An entry added to one needs its partner in the other two.
const char* const kClavesUltimos[] = {"UltimaFamiliaArticulos",    "UltimoTipoImpuestoArticulos",
                                      "UltimoProveedor1Articulos", "UltimoProveedor2Articulos",
                                      "UltimoProveedor3Articulos", "UltimaOfertaArticulos"};
const char* const kColumnasCombo[] = {"Familia", "Tipo Impuesto", "Proveedor 1", "Proveedor 2", "Proveedor 3", "Oferta"};

} // namespace

// Turns kEtiquetasArticulo into the field list the base window works with. The answer of
// ColumnaDeCampo is used without a null check, so each entry of that table must have a column.
// Field 1, the description, is the one field marked as mandatory.
DescripcionFichero DescripcionArticulos()
{
    DescripcionFichero d;
    d.tabla = kTablaArticulos;
    d.titulo = QString::fromUtf8("Artículos");
    d.nombreVentana = QStringLiteral("frmArticulos");
    d.areaPermiso = QStringLiteral("C4");
    d.palabras = PalabrasRegistro::Para(QStringLiteral("articulo"), Genero::Masculino);
    d.preguntaGuardar = QString::fromUtf8("El artículo actual ha sufrido modificaciones. ¿Desea guardar los cambios?");
    for (const EtiquetaArticulo& e : kEtiquetasArticulo) {
        const ColumnaArticulo* c = ColumnaDeCampo(e.campo);
        CampoFichero f;
        f.indice = e.campo;
        f.columna = c->nombre;
        f.etiqueta = QString::fromUtf8(e.texto);
        f.longitud = longitudCampo(*c);
        f.obligatorio = e.campo == 1;
        f.pestana = e.pagina;
        d.campos.push_back(f);
    }
    d.columnas = {{QStringLiteral("Referencia"), QStringLiteral("Referencia"), 1100},
                  {QStringLiteral("Descripcion"), QStringLiteral("Descripcion"), 1900}};
    d.pestanas = {QStringLiteral("   &1. General   "), QStringLiteral("    &2. Varios    "),
                  QString::fromUtf8("&6. Códigos de Barras")};
    // Three pages of the record come first, then the three history pages, which therefore take
    // positions 3 to 5; crearControles builds the history on those same positions.
    d.pestanas += CaptionsPestanasArticulo();
    d.pestanasRegistro = 3;
    d.codigoNumerico = false;
    d.duplicadoNumerico = false;
    d.proponerSiguienteCodigo = true;
    d.pedirCodigo = QStringLiteral("Introduzca la referencia del nuevo articulo ");
    d.ordenNombre = true;
    return d;
}

// cargar() is called here, once the base constructor has finished: during that constructor a
// virtual call would not reach the overrides of this class.
frmArticulos::frmArticulos(QWidget* padre) : VentanaFichero(DescripcionArticulos(), padre)
{
    setObjectName(QStringLiteral("frmArticulos"));
    cargar();
}

frmArticulos::~frmArticulos()
{
    // Closing takes the focus out of a box: nothing of this window may run any more.
    for (QLineEdit* caja : bdCampo)
        if (caja)
            caja->disconnect(this);
    // This connection belongs to the application, which outlives the window. The child controls
    // are destroyed by the base classes, after the members of this class are gone, and a focus
    // change at that moment would otherwise run the lambda on a half-destroyed window.
    disconnect(qApp, nullptr, this, nullptr);
}

// Copies the pointers as they are now, so it is useful only after crearControles has made the
// combos. The order is the one of kClavesUltimos and kColumnasCombo.
std::vector<QComboBox*> frmArticulos::combosCodigo() const
{
    return {comFamilia, comTipoImpuesto, comProveedor[0], comProveedor[1], comProveedor[2], comOferta};
}

// Builds the whole window on the pages and boxes the base has already made. The order of the
// blocks matters: filaLibre() is asked again after each group is placed, the check boxes exist
// before casillas() is walked, and the combos are filled before their change signals are
// connected.
void frmArticulos::crearControles()
{
    // The boxes of each page go three to a row, label beside box.
    for (int pagina : {0, 1}) {
        QGridLayout* r = rejilla(pagina);
        std::vector<std::pair<QWidget*, QWidget*>> pares;
        for (const EtiquetaArticulo& e : kEtiquetasArticulo)
            if (e.pagina == pagina)
                pares.emplace_back(etiCampo[size_t(e.campo)], bdCampo[size_t(e.campo)]);
        // The pairs all leave the grid before the first is put back, so a new position cannot meet
        // a box still standing at its old one.
        for (auto& [eti, caja] : pares) {
            r->removeWidget(eti);
            r->removeWidget(caja);
        }
        // The first page has two pairs to a row, because its price boxes are later split in two,
        // and the second has three. A pair takes two grid columns. On the second page pair 7 goes
        // to row 7 / 3 = 2 and column (7 % 3) * 2 = 2; on the first, pair 5 goes to row 2 and
        // column 2.
        const int porFila = pagina == 0 ? 2 : 3;
        for (size_t k = 0; k < pares.size(); ++k) {
            const int fila = int(k) / porFila, col = int(k % size_t(porFila)) * 2;
            r->addWidget(pares[k].first, fila, col);
            r->addWidget(pares[k].second, fila, col + 1);
        }
        // The odd columns hold the boxes, so they take the spare width and the labels keep theirs.
        for (int c = 1; c < porFila * 2; c += 2)
            r->setColumnStretch(c, 1);
    }
    for (const ColumnaArticulo& c : ColumnasArticulo()) {
        QLineEdit* caja = campo(c.campo);
        if (!caja)
            continue;
        const int indice = c.campo;
        connect(caja, &QLineEdit::textChanged, this, [this, indice] { campoEditado(indice); });
        // The reference needs no work on leaving it. The picture path, 25, is connected on its own
        // further down; connecting it here as well would load the picture twice.
        if (indice != 0 && indice != 25)
            connect(caja, &QLineEdit::editingFinished, this, [this, indice] { bdCampo_LostFocus(indice); });
    }
    campo(1)->setMaxLength(40);

    // The prices with VAT beside those without.
    QGridLayout* g = rejilla(0);
    // Makes indexes 0 to 71 valid, 71 being the highest field in kEtiquetasArticulo. The new
    // places are null, so code that walks bdCampo has to test each pointer. This must come before
    // the boxes with VAT are stored by index.
    bdCampo.resize(72, nullptr);
    for (int sin = kCampoPVP1; sin <= kCampoPrecioMedio; ++sin) {
        // A negative answer means that the field has no companion with VAT; the range between the
        // first sale price and the average cost also holds such fields.
        const int con = CompaneroConIva(sin);
        if (con < 0)
            continue;
        auto* caja = new QLineEdit(g->parentWidget());
        caja->setObjectName(QStringLiteral("bdCampo%1").arg(con));
        caja->setProperty("Index", con);
        caja->setMinimumHeight(32);
        caja->setToolTip(QStringLiteral("con IVA"));
        bdCampo[size_t(con)] = caja;
        int fila = 0, col = 0, a = 0, b = 0;
        // The cell is asked for while the box is still in the grid; once removed it could not be
        // found. The row layout with both boxes then takes that cell, so the label beside it stays
        // right.
        g->getItemPosition(g->indexOf(campo(sin)), &fila, &col, &a, &b);
        g->removeWidget(campo(sin));
        auto* linea = new QHBoxLayout;
        linea->addWidget(campo(sin), 1);
        linea->addWidget(caja, 1);
        g->addLayout(linea, fila, col);
        // These boxes react on leaving them and not at each key, since bdCampo_LostFocus works the
        // price without VAT back from the finished number.
        connect(caja, &QLineEdit::editingFinished, this, [this, con] { bdCampo_LostFocus(con); });
    }

    // The codes of the record, each from its table.
    QWidget* p0 = g->parentWidget();
    // First row below the boxes. The combos take this row and the next, the check boxes the one at
    // +2 and the suppliers the one at +3.
    int fila = filaLibre(0);
    // Places a label at column c and its combo at c + 1, both children of the page that owns the
    // grid.
    auto combo = [&](const QString& nombre, const QString& etiqueta, QGridLayout* r, int f, int c) {
        auto* cb = new QComboBox(r->parentWidget());
        cb->setObjectName(nombre);
        cb->setMinimumHeight(32);
        r->addWidget(new QLabel(etiqueta, r->parentWidget()), f, c);
        r->addWidget(cb, f, c + 1);
        return cb;
    };
    comFamilia = combo(QStringLiteral("comFamilia"), QStringLiteral("Familia:"), g, fila, 0);
    comTipoImpuesto = combo(QStringLiteral("comTipoImpuesto"), QStringLiteral("Tipo Impuesto:"), g, fila, 2);
    comOferta = combo(QStringLiteral("comOferta"), QStringLiteral("Oferta:"), g, fila + 1, 0);
    // The tax type's code and name beside its combo: the code the prices with VAT are worked from.
    {
        auto* codigo = new QLineEdit(p0);
        codigo->setObjectName(QStringLiteral("bdCampo3"));
        codigo->setProperty("Index", 3);
        // The box only shows the code chosen in the combo, so it takes neither typing nor focus.
        // It is made after the loop that connects the boxes, and writing in it therefore does not
        // run campoEditado.
        codigo->setReadOnly(true);
        codigo->setMaxLength(2);
        codigo->setFocusPolicy(Qt::NoFocus);
        codigo->setMinimumHeight(32);
        codigo->setFixedWidth(40);
        codigo->setStyleSheet(QStringLiteral("background: #ffffc0;"));
        bdCampo[3] = codigo;
        etiNombre3 = new QLabel(p0);
        etiNombre3->setObjectName(QStringLiteral("etiNombre3"));
        // The combo helper put it in the cell at column 3; it is taken out so that the same cell
        // can hold code, combo and name together.
        g->removeWidget(comTipoImpuesto);
        auto* linea = new QHBoxLayout;
        linea->addWidget(codigo);
        linea->addWidget(comTipoImpuesto, 1);
        linea->addWidget(etiNombre3);
        g->addLayout(linea, fila, 3);
    }
    auto* checks = new QHBoxLayout;
    auto check = [&](const char* texto) {
        auto* c = new QCheckBox(QString::fromUtf8(texto), p0);
        c->setMinimumHeight(32);
        checks->addWidget(c);
        return c;
    };
    chkNoActualizar = check("No actualizar stock");
    chkNoAvisar = check("No avisar stock bajo mínimo");
    chkCompuesto = check("Comp&uesto");
    chkMostrarAgenda = check("Mostrar en Agenda");
    g->addLayout(checks, fila + 2, 0, 1, 4);
    btnComposicion = new QPushButton(QString::fromUtf8("Co&mposición"), p0);
    btnComposicion->setObjectName(QStringLiteral("btnComposicion"));
    btnComposicion->setMinimumSize(120, 40);
    btnComposicion->setToolTip(QString::fromUtf8("Muestra los artículos componentes de este artículo compuesto"));
    connect(btnComposicion, &QPushButton::clicked, this, &frmArticulos::btnComposicion_Click);
    // Coming back from the composite-article window, its prices are taken.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ahora) {
        // Prices already taken have been blanked in ActualizaPVP, so an ordinary arrival of the
        // focus on the button changes no price and just shows the prices with VAT again.
        if (ahora == btnComposicion)
            AplicarPreciosPendientes();
    });
    g->addWidget(btnComposicion, fila + 1, 2, 1, 2, Qt::AlignLeft);

    QGridLayout* v = rejilla(1);
    QWidget* p1 = v->parentWidget();
    // The suppliers go on the first page, where there is room; the second
    // keeps the look of the touch button and the picture.
    {
        auto* proveedores = new QHBoxLayout;
        for (int i = 0; i < 3; ++i) {
            auto* cb = new QComboBox(p0);
            cb->setObjectName(QStringLiteral("comProveedor%1").arg(i + 1));
            cb->setMinimumHeight(32);
            proveedores->addWidget(new QLabel(QStringLiteral("Proveedor %1:").arg(i + 1), p0));
            proveedores->addWidget(cb, 1);
            comProveedor[size_t(i)] = cb;
        }
        g->addLayout(proveedores, fila + 3, 0, 1, 4);
    }
    v->setVerticalSpacing(3);
    // One less than the first free row, so that the rows counted from here start at fila + 1: font
    // and styles there, the picture at + 2 and the colours at + 3.
    fila = filaLibre(1) - 1;
    comFuente = combo(QStringLiteral("comFuente"), QStringLiteral("Fuente:"), v, fila + 1, 0);
    // Editable, so that a stored font which this computer lacks can still be shown: setCurrentText
    // on a fixed list would ignore a name it does not hold.
    comFuente->setEditable(true);
    comFuente->addItems(QFontDatabase::families());
    auto* estilo = new QHBoxLayout;
    // The members are still unset at this point, so the list carries their addresses and the loop
    // stores the new check boxes through them.
    for (auto [c, t] : {std::pair{&chkNegrita, "N"}, {&chkCursiva, "C"}, {&chkSubrayado, "S"},
                        {&chkDescripcionCentrada, "Descripcion TPV centrada"}}) {
        *c = new QCheckBox(QString::fromUtf8(t), p1);
        (*c)->setMinimumHeight(32);
        estilo->addWidget(*c);
    }
    v->addLayout(estilo, fila + 1, 2, 1, 4);
    // One handler serves each pair in casillas(). Its column name is a string literal, so the
    // captured pointer stays valid for as long as the connection lives. The guard matters because
    // mostrarRegistro ticks the boxes too, which would otherwise mark a record just read as
    // modified.
    for (const auto& casilla : casillas()) {
        QCheckBox* chk = casilla.first;
        const char* columna = casilla.second;
        connect(chk, &QCheckBox::toggled, this, [this, chk, columna](bool marcada) {
            if (cargando() || rellenando_ > 0)
                return;
            registro_.fijar(QString::fromUtf8(columna), marcada);
            MarcarArticuloModificado();
            if (chk == chkCompuesto)
                btnComposicion->setEnabled(marcada);
        });
    }

    // The look of the article's touch button: its two colours beside their buttons.
    auto* colores = new QHBoxLayout;
    // Makes a colour sample and its button. The sample fills its own background because
    // mostrarColores paints it through the Window colour of its palette.
    auto muestra = [&](QLabel*& eti, QPushButton*& boton, const char* nombre, const char* texto) {
        colores->addWidget(new QLabel(QString::fromUtf8(texto), p1));
        eti = new QLabel(p1);
        eti->setObjectName(QString::fromUtf8(nombre));
        eti->setFixedSize(48, 32);
        eti->setFrameShape(QFrame::Box);
        eti->setAutoFillBackground(true);
        colores->addWidget(eti);
        boton = new QPushButton(QStringLiteral("Cambiar ..."), p1);
        boton->setMinimumSize(110, 40);
        colores->addWidget(boton);
    };
    muestra(etiColorFondo, btnColorFondo, "etiColorFondo", "Color de fondo:");
    muestra(etiColorTexto, btnColorTexto, "etiColorTexto", "Color de texto:");
    colores->addStretch(1);
    v->addLayout(colores, fila + 3, 0, 1, 6);
    // A sale price from the margin, on the page of the prices.
    auto* ajuste = new QHBoxLayout;
    btnAjustar = new QPushButton(QStringLiteral("&Ajustar Precio"), p0);
    btnAjustar->setObjectName(QStringLiteral("btnAjustar"));
    btnAjustar->setMinimumSize(130, 40);
    comPVP = new QComboBox(p0);
    comPVP->setObjectName(QStringLiteral("comPVP"));
    comPVP->setMinimumHeight(40);
    // btnAjustar_Click recognises the price by this exact text, so both places must change
    // together.
    for (int n = 1; n <= 9; ++n)
        comPVP->addItem(QStringLiteral("PVP %1").arg(n));
    ajuste->addWidget(btnAjustar);
    ajuste->addWidget(comPVP);
    ajuste->addWidget(new QLabel(QString::fromUtf8("según Beneficio"), p0));
    ajuste->addStretch(1);
    // Asked again now that the suppliers are in place. The row is kept because the drawn bar code
    // goes at its right half, columns 2 and 3, at the end of the page's building.
    const int filaAjuste = filaLibre(0);
    g->addLayout(ajuste, filaAjuste, 0, 1, 2);
    connect(btnColorFondo, &QPushButton::clicked, this, &frmArticulos::btnColorFondo_Click);
    connect(btnColorTexto, &QPushButton::clicked, this, &frmArticulos::btnColorTexto_Click);
    connect(btnAjustar, &QPushButton::clicked, this, &frmArticulos::btnAjustar_Click);
    btnAnotaciones = new QPushButton(QStringLiteral("Ano&taciones (F10)"), p1);
    btnAnotaciones->setObjectName(QStringLiteral("btnAnotaciones"));
    btnAnotaciones->setMinimumSize(150, 40);
    connect(btnAnotaciones, &QPushButton::clicked, this, &frmArticulos::btnAnotaciones_Click);
    auto* imagen = new QHBoxLayout;
    ImagenArticulo = new QLabel(p1);
    ImagenArticulo->setObjectName(QStringLiteral("ImagenArticulo"));
    ImagenArticulo->setFixedSize(64, 64);
    ImagenArticulo->setFrameShape(QFrame::Panel);
    ImagenArticulo->setScaledContents(true);
    // A label has no double click signal; eventFilter catches the event instead.
    ImagenArticulo->installEventFilter(this);
    imagen->addWidget(ImagenArticulo);
    btnExaminar = new QPushButton(QStringLiteral("Examinar ..."), p1);
    btnEditar = new QPushButton(QStringLiteral("Editar ..."), p1);
    for (QPushButton* b : {btnExaminar, btnEditar}) {
        b->setMinimumSize(110, 40);
        imagen->addWidget(b);
    }
    imagen->addWidget(btnAnotaciones);
    Observaciones = new QPlainTextEdit(p1);
    Observaciones->setObjectName(QStringLiteral("bdCampo24"));
    Observaciones->setPlaceholderText(QStringLiteral("Observaciones"));
    Observaciones->setMaximumHeight(72);
    imagen->addWidget(Observaciones, 1);
    v->addLayout(imagen, fila + 2, 0, 1, 6);
    connect(btnExaminar, &QPushButton::clicked, this, &frmArticulos::btnExaminar_Click);
    connect(btnEditar, &QPushButton::clicked, this, &frmArticulos::btnEditar_Click);
    connect(campo(25), &QLineEdit::editingFinished, this, [this] { bdCampo_LostFocus(25); });
    // The notes have no entry in kEtiquetasArticulo, so they are carried to registro_ here and not
    // by campoEditado.
    connect(Observaciones, &QPlainTextEdit::textChanged, this, [this] {
        if (cargando() || rellenando_ > 0)
            return;
        registro_.fijar(QStringLiteral("Observaciones"), Observaciones->toPlainText());
        alCambiar();
    });

    // Filling comes before the connections below: the first item added to an empty combo makes it
    // current, which emits a change the user did not make.
    rellenarCombo(comFamilia, QStringLiteral("Familias"), QStringLiteral("Nombre"));
    rellenarCombo(comTipoImpuesto, QStringLiteral("Tipos de Impuestos"), QStringLiteral("Nombre"));
    for (QComboBox* c : comProveedor)
        rellenarCombo(c, QStringLiteral("Proveedores"), QStringLiteral("Razon Social"));
    rellenarCombo(comOferta, QStringLiteral("Ofertas"), QStringLiteral("Nombre"));
    const std::vector<QComboBox*> combos = combosCodigo();
    for (size_t i = 0; i < combos.size(); ++i) {
        QComboBox* c = combos[i];
        const QString columna = QString::fromUtf8(kColumnasCombo[i]);
        // The tax type is left out because its change must also recalculate prices. Its handler
        // hangs on activated, which Qt emits for a choice by the user and not when the code
        // selects an entry, so showing a record does not recalculate through it.
        if (c != comTipoImpuesto)
            connect(c, &QComboBox::currentIndexChanged, this, [this, c, columna] { comboCambiado(c, columna); });
    }
    // Choosing a tax type, also the one shown, works the prices out again.
    connect(comTipoImpuesto, &QComboBox::activated, this, [this] { comTipoImpuesto_Click(); });
    connect(comFuente, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (cargando() || rellenando_ > 0)
            return;
        registro_.fijar(QStringLiteral("Fuente"), t);
        alCambiar();
    });

    // The bar codes.
    QGridLayout* b = rejilla(kArtPaginaBarras);
    QWidget* p2 = b->parentWidget();
    toolBarras = new QToolBar(p2);
    toolBarras->setObjectName(QStringLiteral("toolBarras"));
    // The object name and the key are the same word; the key decides the branch taken in
    // botonExtra.
    for (auto [clave, texto] : {std::pair{"imprimir", "Imprimir"}, {"excel", "Hoja de cálculo Excel"},
                                {"word", "Documento Word"}}) {
        QAction* a = toolBarras->addAction(QString::fromUtf8(texto));
        a->setObjectName(QString::fromUtf8(clave));
        connect(a, &QAction::triggered, this, [this, k = QString::fromUtf8(clave)] { botonExtra(k); });
    }
    toolBarras->setStyleSheet(QStringLiteral("QToolButton { min-height: 40px; min-width: 90px; }"));
    b->addWidget(toolBarras, 0, 0, 1, 3);
    gridBarras = new QTableWidget(1, 3, p2);
    gridBarras->setObjectName(QStringLiteral("gridBarras"));
    gridBarras->setHorizontalHeaderLabels(
        {QString::fromUtf8("Código Barras"), QStringLiteral("Descripcion"), QStringLiteral("Notas")});
    const int anchos[] = {1800, 3500, 2800};
    // The widths are in twips, 1440 to the inch; at 96 pixels per inch one pixel is 15 twips, so
    // 1800 gives 120 pixels and 3500 gives 233.
    for (int c = 0; c < 3; ++c)
        gridBarras->setColumnWidth(c, anchos[c] / 15);
    gridBarras->verticalHeader()->setDefaultSectionSize(36);
    // A view does not take ownership of its delegate, so the grid is given as its parent to have
    // it freed.
    gridBarras->setItemDelegate(new EditorBarras(gridBarras));
    b->addWidget(gridBarras, 1, 0, 1, 3);
    btnBarraNueva = new QPushButton(QStringLiteral("Nueva"), p2);
    btnBarraEliminar = new QPushButton(QStringLiteral("Elimina"), p2);
    for (QPushButton* x : {btnBarraNueva, btnBarraEliminar})
        x->setMinimumSize(110, 44);
    b->addWidget(btnBarraNueva, 2, 0);
    b->addWidget(btnBarraEliminar, 2, 1, Qt::AlignLeft);
    b->setRowStretch(1, 1);
    connect(btnBarraNueva, &QPushButton::clicked, this, &frmArticulos::nueva_linea);
    connect(btnBarraEliminar, &QPushButton::clicked, this, &frmArticulos::borra_linea);
    connect(gridBarras, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (cargando() || rellenando_ > 0)
            return;
        const int limite[] = {kLargoCodigoBarras, kLargoDescripcionBarras, kLargoNotasBarras};
        // Writing the cut text emits itemChanged again; the raised counter makes that inner call
        // return at once, and the change is marked a single time below.
        if (item->text().size() > limite[item->column()]) {
            ++rellenando_;
            item->setText(item->text().left(limite[item->column()]));
            --rellenando_;
        }
        alCambiar();
    });
    connect(tabFichero, &QTabWidget::currentChanged, this, [this](int pagina) {
        // The codes are read at the first visit to the page. From then on barrasCargadas_ is set
        // and despuesDeLeer reads them for each stored record shown, so this branch no longer
        // acts. A record being added has no stored codes to read.
        if (pagina == kArtPaginaBarras && !barrasCargadas_ && HayRegistros() && !EnAlta())
            CargarBarrasArticulo();
    });
    historial = CrearPestanasArticulo(*this, rejilla(3), rejilla(4), rejilla(5), 3);

    // The reference as a bar code, under the record's first page.
    picBarras = new QLabel(p0);
    picBarras->setObjectName(QStringLiteral("picBarras"));
    picBarras->setFixedSize(300, 60);
    etiBarras = new QLabel(p0);
    etiBarras->setObjectName(QStringLiteral("etiBarras"));
    etiBarras->setWordWrap(true);
    auto* barras = new QHBoxLayout;
    barras->addWidget(picBarras);
    barras->addWidget(etiBarras, 1);
    g->addLayout(barras, filaAjuste, 2, 1, 2);
    connect(campo(0), &QLineEdit::textChanged, this, &frmArticulos::DibujarCodigoBarras);

    // The record and the list of every article on two pages: the list of
    // six columns needs the window's whole width, so it takes the place of
    // the narrow list beside the record.
    lvLista->hide();
    for (QLabel* eti : findChildren<QLabel*>())
        if (eti->buddy() == lvLista)
            eti->hide();
    tabLista = new QTabWidget(this);
    tabLista->setObjectName(QStringLiteral("tabLista"));
    // The new tab widget must take the old one's place in the layout before addTab, because addTab
    // gives tabFichero a new parent and with that takes it out of the window's layout.
    layout()->replaceWidget(tabFichero, tabLista);
    tabLista->addTab(tabFichero, QStringLiteral("Ficha (F11)"));
    lvListaArticulos = new QTableView(tabLista);
    lvListaArticulos->setObjectName(QStringLiteral("lvLista"));
    lvListaArticulos->setModel(&lista_);
    lvListaArticulos->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvListaArticulos->setSelectionMode(QAbstractItemView::SingleSelection);
    lvListaArticulos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvListaArticulos->setAlternatingRowColors(true);
    lvListaArticulos->verticalHeader()->hide();
    lvListaArticulos->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lvListaArticulos->verticalHeader()->setDefaultSectionSize(36);
    lvListaArticulos->horizontalHeader()->setStretchLastSection(true);
    lvListaArticulos->horizontalHeader()->setSectionsClickable(true);
    lvListaArticulos->horizontalHeader()->setSortIndicatorShown(true);
    // Each column as wide as its twips ask, and never narrower than its header's bold title.
    QFont negrita = lvListaArticulos->horizontalHeader()->font();
    negrita.setBold(true);
    const QFontMetrics medida(negrita);
    // The width is the larger of the column's own and its bold title plus 28 pixels of room: a
    // title of 100 pixels forces at least 128.
    for (int c = 0; c < ModeloListaArticulos::NumColumnas; ++c)
        lvListaArticulos->setColumnWidth(
            c, std::max(TwipsAPixeles(ModeloListaArticulos::anchoTwips(c)),
                        medida.horizontalAdvance(lista_.headerData(c, Qt::Horizontal).toString()) + 28));
    tabLista->addTab(lvListaArticulos, QStringLiteral("Lista (F12)"));
    connect(lvListaArticulos, &QTableView::clicked, this, &frmArticulos::lvLista_ItemClick);
    connect(lvListaArticulos->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int columna) {
        // The model decides the column and the direction; the arrow of the header is then set from
        // its answers, so the two cannot disagree.
        lista_.ordenarPorColumna(columna);
        lvListaArticulos->horizontalHeader()->setSortIndicator(lista_.columnaOrden(), lista_.orden());
    });
    connect(tabLista, &QTabWidget::currentChanged, this, [this](int pagina) {
        // MostrarLista sets page 1 again, but it is already the current one and Qt emits no new
        // signal, so this does not loop.
        if (pagina == 1)
            MostrarLista();
    });
}

// ------------------------------------------------------------------ list page

void frmArticulos::CargarListaArticulos()
{
    try {
        // The list is loaded in the order the record window is using, by name or by reference. If
        // the reading fails the message is shown and the lines below still run on whatever the
        // model holds.
        dao::Database bd = BaseDatosEmpresaAbierta;
        lista_.CargarListaArticulos(bd, ordenPorNombre());
    } catch (const std::exception& e) {
        MostrarError(e);
    }
    lvListaArticulos->horizontalHeader()->setSortIndicator(lista_.columnaOrden(), lista_.orden());
    // Puts the cursor on the article shown in the record. A negative row means that the list does
    // not hold it, as with a reference not yet saved, and then the selection is left as it was.
    const int fila = lista_.filaDeReferencia(textoCampo(0));
    if (fila >= 0) {
        const QModelIndex i = lista_.index(fila, 0);
        lvListaArticulos->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect
                                                                   | QItemSelectionModel::Rows);
        lvListaArticulos->scrollTo(i);
    }
}

// The reading happens while the model says it is not loaded. Later visits reuse the rows, which
// despuesDeGuardar and despuesDeLeer keep up to date one by one.
void frmArticulos::MostrarLista()
{
    if (!lista_.cargada())
        CargarListaArticulos();
    tabLista->setCurrentIndex(1);
    lvListaArticulos->setFocus();
}

// With no record there is no box worth the focus, so it goes to the tab widget.
void frmArticulos::MostrarFicha()
{
    tabLista->setCurrentIndex(0);
    if (HayRegistros())
        campo(1)->setFocus();
    else
        tabLista->setFocus();
}

// Shows the clicked article in the record. A true answer from comprueba_cambios() stops the move,
// and the current record stays.
void frmArticulos::lvLista_ItemClick(const QModelIndex& indice)
{
    if (!indice.isValid())
        return;
    // The row is copied before the question about changes: a save made there runs
    // despuesDeGuardar, which updates the list, and the same row number might then hold another
    // article.
    const FilaListaArticulo fila = lista_.fila(indice.row());
    if (comprueba_cambios())
        return;
    try {
        // In the order by description the first article of that description is shown.
        QString referencia = fila.referencia;
        if (ordenPorNombre()) {
            dao::Database bd = BaseDatosEmpresaAbierta;
            dao::Recordset rs = bd.OpenRecordset(
                QStringLiteral("SELECT [Referencia] FROM [Articulos] WHERE [Descripcion]=? ORDER BY [Referencia]"),
                {fila.descripcion});
            // No match gives an empty text, which leads to the message below. That message names
            // the row that was clicked, even when the search went by description.
            referencia = rs.Eof() ? QString() : rs.value(0).toString();
        }
        if (referencia.isEmpty() || !buscarYMostrar(referencia))
            Mensaje(QStringLiteral("No se encontró ") + descripcion().palabras.ArticuloEl + descripcion().palabras.Sustantivo
                        + fila.referencia + QStringLiteral(" - ") + fila.descripcion,
                    Botones::Aceptar, Icono::Informacion, descripcion().titulo);
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// Runs at each change of the reference. DibujarCodigo39 paints into an image of the label's size,
// using the window's background colour, and the text it answers is placed beside the drawing.
void frmArticulos::DibujarCodigoBarras()
{
    QImage dibujo(picBarras->size(), QImage::Format_RGB32);
    const QString motivo = DibujarCodigo39(textoCampo(0), dibujo, palette().color(QPalette::Window));
    picBarras->setPixmap(QPixmap::fromImage(dibujo));
    etiBarras->setText(motivo);
}

// Fills a combo with entries such as "3 - General", from which ExtraerCodigo later takes the 3
// back, so the code must stay first in the text. A closed database or a missing table leaves the
// combo empty, a case the callers meet as count() == 0. The table and column names go into the
// statement as text, so they must be constants of the program.
void frmArticulos::rellenarCombo(QComboBox* combo, const QString& tabla, const QString& nombre)
{
    dao::Database bd = BaseDatosEmpresaAbierta;
    if (!bd.isOpen() || !bd.existeTabla(tabla))
        return;
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT [Codigo], [%1] FROM [%2] ORDER BY [Codigo]").arg(nombre, tabla));
    // The first item added becomes current and signals a change; the counter keeps handlers
    // already connected from taking it for a choice.
    ++rellenando_;
    for (; !rs.Eof(); rs.MoveNext())
        combo->addItem(FormatearValor(rs(QStringLiteral("Codigo"))) + QStringLiteral(" - ") + FormatearValor(rs(nombre)),
                       rs(QStringLiteral("Codigo")));
    --rellenando_;
}

// Looks for the entry whose text starts with the code. When none matches, the first entry is
// shown, except for the family. Nothing is written to registro_ from here: both callers hold
// rellenando_ raised, so the selection stays a matter of display.
void frmArticulos::seleccionarCodigo(QComboBox* combo, qint32 codigo)
{
    for (int i = 0; i < combo->count(); ++i)
        if (ExtraerCodigo(combo->itemText(i)) == codigo) {
            combo->setCurrentIndex(i);
            return;
        }
    // An article without family shows none, rather than a family it is not in.
    combo->setCurrentIndex(combo->count() > 0 && combo != comFamilia ? 0 : -1);
}

// A combo without entries stores 0, and any other stores the code read from the entry's text.
void frmArticulos::comboCambiado(QComboBox* combo, const QString& columna)
{
    if (cargando() || rellenando_ > 0)
        return;
    registro_.fijar(columna, combo->count() == 0 ? 0 : ExtraerCodigo(combo->currentText()));
    alCambiar();
}

// Runs at each key, so registro_ follows the typing before the box loses the focus. A field
// without a column is not stored.
void frmArticulos::campoEditado(int indice)
{
    if (cargando() || rellenando_ > 0)
        return;
    const ColumnaArticulo* c = ColumnaDeCampo(indice);
    if (c)
        registro_.fijarTexto(*c, textoCampo(indice));
    if (indice == 1) {
        // The touch button's short name follows the description.
        campo(47)->setText(textoCampo(1).left(25));
    }
}

// Reads the percentage of the tax type in registro_ afresh at each call, so it follows a change of
// type. With the database closed it answers 0, which makes both prices equal.
double frmArticulos::ivaActual() const
{
    if (!BaseDatosEmpresaAbierta.isOpen())
        return 0;
    dao::Database bd = BaseDatosEmpresaAbierta;
    return IvaDeTipo(bd, tipoImpuesto());
}

// Only shows: the amounts must have been worked out in registro_ before. A negative soloCampo
// refreshes the whole set, and any other value just the box with that index. simple chooses the
// plain number over the format of the main currency.
void frmArticulos::mostrarConIva(int soloCampo, bool simple)
{
    ++rellenando_;
    for (int sin = kCampoPVP1; sin <= kCampoPrecioMedio; ++sin) {
        const int con = CompaneroConIva(sin);
        if (con < 0 || (soloCampo >= 0 && con != soloCampo))
            continue;
        const double valor = registro_.precioConIva(con);
        bdCampo[size_t(con)]->setText(simple ? TextoPrecioSimple(valor) : FormatearValor(valor, MonedaPrincipal));
    }
    --rellenando_;
}

// Rewrites the prices that have a companion with VAT from registro_. The counter is raised because
// each box would otherwise send its formatted text back through campoEditado.
void frmArticulos::mostrarSinIva()
{
    ++rellenando_;
    for (int sin = kCampoPVP1; sin <= kCampoPrecioMedio; ++sin)
        if (CompaneroConIva(sin) >= 0)
            campo(sin)->setText(registro_.texto(*ColumnaDeCampo(sin)));
    --rellenando_;
}

// Changes what a box shows without touching registro_: with the counter raised campoEditado
// returns at once. Tidying a number on leaving its box thus keeps the value stored while typing.
// The box must exist, as the pointer is not tested.
void frmArticulos::escribirCaja(int indice, const QString& texto)
{
    ++rellenando_;
    bdCampo[size_t(indice)]->setText(texto);
    --rellenando_;
}

// Tidies a box when it is left and, for prices, recalculates its partner. The field number picks
// the branch: 8 to 13 are quantities, then come prices without and with VAT, other plain numbers,
// the two dates and the picture. An empty box stays empty on screen. Without a record and outside
// an addition nothing is done.
void frmArticulos::bdCampo_LostFocus(int indice)
{
    if (cargando() || rellenando_ > 0 || (!HayRegistros() && !EnAlta()))
        return;
    QLineEdit* caja = bdCampo[size_t(indice)];
    const QString texto = caja->text();
    const bool vacio = texto.isEmpty();
    const double numero = ConvertirTextoASingle(texto);
    try {
        if (indice >= 8 && indice <= 13) {
            // Quantities, with the company's quantity decimals.
            if (!vacio)
                escribirCaja(indice, FormatearValor(numero, 3));
        } else if (const int con = CompaneroConIva(indice); con >= 0) {
            // A price without VAT: its companion follows; the purchase
            // prices show theirs plain, the sale prices in the main currency.
            if (!vacio)
                escribirCaja(indice, TextoPrecioSimple(numero));
            // The record is updated first, because mostrarConIva takes the companion's amount from
            // registro_ and not from the boxes.
            registro_.fijarPrecioSinIva(indice, numero, ivaActual());
            mostrarConIva(con, indice == kCampoUltimoPrecio || indice == kCampoPrecioMedio);
        } else if (const int sin = CompaneroSinIva(indice); sin >= 0) {
            // A price with VAT: shown rounded as its box shows it, and the
            // price without VAT worked out from what is shown.
            registro_.fijarPrecioConIva(indice, numero, ivaActual());
            if (!vacio)
                mostrarConIva(indice, indice == kCampoPrecioMedioConIva);
            // The opposite direction: registro_ has already derived the price without VAT, and its
            // text replaces the one in the companion box.
            escribirCaja(sin, registro_.texto(*ColumnaDeCampo(sin)));
        } else if (indice == 27 || indice == 29 || (indice >= 38 && indice <= 46) || (indice >= 52 && indice <= 54)) {
            if (!vacio)
                escribirCaja(indice, TextoPrecioSimple(numero));
        } else if (indice == 33 || indice == 34) {
            // The text is taken from the box again after the check and not from the copy made
            // above, so it is the box's content at that moment that is stored.
            if (ValidarCampoFecha(caja))
                registro_.fijarTexto(*ColumnaDeCampo(indice), caja->text());
        } else if (indice == 25) {
            CargarImagen();
        }
    } catch (const std::exception& e) {
        MostrarError(e);
    }
}

// Changes the tax type and recalculates the prices for it. It also runs when the user picks the
// type already shown, which brings the prices up to date if the percentage of that type has
// changed since.
void frmArticulos::comTipoImpuesto_Click()
{
    if (cargando() || rellenando_ > 0 || comTipoImpuesto->currentIndex() < 0)
        return;
    const qint32 tipo = ExtraerCodigo(comTipoImpuesto->currentText());
    try {
        dao::Database bd = BaseDatosEmpresaAbierta;
        // The percentage is read as an argument, before cambiarTipoImpuesto starts. If that
        // reading throws, registro_ still holds the old type and the combo can be put back from
        // it.
        registro_.cambiarTipoImpuesto(tipo, IvaDeTipo(bd, tipo));
    } catch (const std::exception& e) {
        // The prices keep the tax type they were worked for.
        MostrarError(e);
        ++rellenando_;
        seleccionarCodigo(comTipoImpuesto, tipoImpuesto());
        --rellenando_;
        return;
    }
    // The three refreshes read registro_, so they come after the change: the code and name, the
    // prices without VAT and then those with it.
    mostrarTipoImpuesto();
    mostrarSinIva();
    mostrarConIva();
    MarcarArticuloModificado();
}

// Copies registro_ to the controls. The counter stays raised while boxes, combos and check boxes
// are written, because their handlers would otherwise write back half-shown values and mark the
// record as modified. leerExtra, limpiarExtra and valoresPorDefecto end up here after setting
// registro_.
void frmArticulos::mostrarRegistro()
{
    ++rellenando_;
    for (const ColumnaArticulo& c : ColumnasArticulo())
        if (QLineEdit* caja = campo(c.campo))
            caja->setText(registro_.texto(c));
    const std::vector<QComboBox*> combos = combosCodigo();
    for (size_t i = 0; i < combos.size(); ++i)
        seleccionarCodigo(combos[i], registro_.valor(QString::fromUtf8(kColumnasCombo[i])).toInt());
    comFuente->setCurrentText(registro_.valor(QStringLiteral("Fuente")).toString());
    for (auto [chk, col] : casillas())
        chk->setChecked(registro_.valor(QString::fromUtf8(col)).toBool());
    // The handler of the check box, which normally enables this button, returns early during a
    // fill, so the state is set here.
    btnComposicion->setEnabled(chkCompuesto->isEnabled() && chkCompuesto->isChecked());
    mostrarColores();
    Observaciones->setPlainText(registro_.valor(QStringLiteral("Observaciones")).toString());
    --rellenando_;
    mostrarTipoImpuesto();
    // The prices with VAT are derived for the current percentage before they are shown;
    // mostrarConIva does no calculation of its own.
    registro_.calcularPreciosConIva(ivaActual());
    mostrarConIva();
}

qint32 frmArticulos::tipoImpuesto() const
{
    return registro_.valor(QStringLiteral("Tipo Impuesto")).toInt();
}

void frmArticulos::mostrarTipoImpuesto()
{
    const qint32 codigo = tipoImpuesto();
    campo(3)->setText(QString::number(codigo));
    etiNombre3->setText(LeerCampoTabla(QStringLiteral("Tipos de Impuestos"), codigo, QStringLiteral("Nombre"), false, true));
}

// Takes the article from the recordset and shows it. The picture path is read from its box, so
// this has to follow mostrarRegistro. A picture that cannot be loaded just leaves the label empty
// here, while CargarImagen, used when the user changes the path, reports it.
void frmArticulos::leerExtra(const dao::Recordset& rs)
{
    registro_ = RegistroArticulo::Leer(rs);
    mostrarRegistro();
    const QString ruta = textoCampo(25);
    imagen_ = ruta.isEmpty() ? QImage() : QImage(RutaEnDatos(ruta));
    ImagenArticulo->setPixmap(imagen_.isNull() ? QPixmap() : QPixmap::fromImage(imagen_));
}

void frmArticulos::limpiarExtra()
{
    registro_ = RegistroArticulo();
    imagen_ = QImage();
    ImagenArticulo->clear();
    mostrarRegistro();
    // mostrarRegistro has just written figures and a tax code for the blank record; with no
    // article on screen those boxes are emptied again. Not each index of this range need have a
    // box, hence the test.
    for (int i = 60; i <= 70; ++i)
        if (bdCampo[size_t(i)])
            bdCampo[size_t(i)]->clear();
    campo(3)->clear();
    etiNombre3->clear();
    // An empty list leaves one blank line in the grid, as llenarRejilla keeps at least one.
    llenarRejilla({});
}

void frmArticulos::habilitarExtra(bool activo)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             comFamilia, comTipoImpuesto, comOferta, comFuente, comProveedor[0], comProveedor[1], comProveedor[2],
             chkNoActualizar, chkNoAvisar, chkDescripcionCentrada, chkNegrita, chkCursiva, chkSubrayado,
             chkMostrarAgenda, chkCompuesto, Observaciones, btnExaminar, btnEditar, btnComposicion, gridBarras,
             btnColorFondo, btnColorTexto, btnAjustar, comPVP, btnAnotaciones,
             btnBarraNueva, btnBarraEliminar, toolBarras})
        w->setEnabled(activo);
    // The history is made near the end of crearControles, so the pointer is tested before use.
    if (historial)
        historial->habilitar(activo);
    // The loop has just given this button the general state; it is narrowed afterwards, since it
    // works only for a composite article. Put before the loop, this line would be undone.
    btnComposicion->setEnabled(activo && chkCompuesto->isChecked());
}

// Prepares a new article in registro_ and then shows it. The proposed reference goes into its box
// and reaches registro_ through campoEditado, which requires cargando() to be false and
// rellenando_ to be 0; mostrarRegistro then writes the boxes from registro_.
void frmArticulos::valoresPorDefecto()
{
    campo(0)->setText(ReferenciaPropuesta(SiguienteNumeroDocumento(kTablaArticulos, 0)));
    registro_.fijar(QStringLiteral("No Avisar Stock"), true);
    registro_.fijar(QStringLiteral("Tabla Descuento"), 0);
    registro_.fijar(QStringLiteral("Fecha Alta"), QDateTime(QDate::currentDate(), QTime()));
    const std::vector<QComboBox*> combos = combosCodigo();
    for (size_t i = 0; i < combos.size(); ++i) {
        if (combos[i]->count() == 0)
            continue;
        // A new article starts in no family: the user chooses it (a duplicate
        // keeps the family of the article it copies).
        if (combos[i] == comFamilia) {
            registro_.fijar(QString::fromUtf8(kColumnasCombo[i]), 0);
            continue;
        }
        const QString ultimo = LeerConfiguracion(QStringLiteral("Opciones"), QString::fromUtf8(kClavesUltimos[i]));
        // The code used last is accepted only if the combo still offers it; otherwise the first
        // entry stands. With entries 1, 2 and 3 and a remembered 7, the loop finds no match and
        // the code stays 1; with a remembered 2 it becomes 2.
        qint32 codigo = ExtraerCodigo(combos[i]->itemText(0));
        if (!ultimo.isEmpty())
            for (int k = 0; k < combos[i]->count(); ++k)
                if (ExtraerCodigo(combos[i]->itemText(k)) == ConvertirTextoALong(ultimo))
                    codigo = ConvertirTextoALong(ultimo);
        registro_.fijar(QString::fromUtf8(kColumnasCombo[i]), codigo);
    }
    mostrarRegistro();
    barrasFallidas_ = false;
}

// Answering false stops the save, and each refusal has told its reason first. The tax type is
// checked in registro_, which holds what would be written, and not in the combo, which may show
// its first entry for an unknown code.
bool frmArticulos::comprobarAntesDeGuardar()
{
    // Prices with VAT and every sale of the article are worked from its tax
    // type: one that no longer exists would sell it without VAT.
    if (!ExisteClave(QStringLiteral("Tipos de Impuestos"), tipoImpuesto())) {
        Mensaje(QStringLiteral("El tipo de impuesto %1 no existe. Elija un tipo de impuesto de la lista.")
                    .arg(tipoImpuesto()),
                Botones::Aceptar, Icono::Exclamacion, descripcion().titulo);
        comTipoImpuesto->setFocus();
        return false;
    }
    if (barrasFallidas_) {
        Mensaje(QString::fromUtf8("No se pudieron leer los códigos de barras de este artículo; no se guarda para no "
                                  "mezclarlos con los de otro. Actualice la ficha y vuelva a intentarlo."),
                Botones::Aceptar, Icono::Exclamacion, descripcion().titulo);
        return false;
    }
    return true;
}

void frmArticulos::escribirExtra(dao::Recordset& rs)
{
    EscribirCamposArticulo(rs);
}

// The picture column is written after registro_.Escribir, because it replaces the path stored
// there with the one GuardarImagenEscalada answers. Without a path or a loaded picture the value
// from registro_ stands.
void frmArticulos::EscribirCamposArticulo(dao::Recordset& rs)
{
    registro_.Escribir(rs);
    // The picture shown is filed as a 150 × 150 bitmap named by the reference.
    const QString ruta = textoCampo(25);
    if (!ruta.isEmpty() && !imagen_.isNull())
        rs.setValue(QStringLiteral("Archivo Imagen"),
                    GuardarImagenEscalada(ruta, NombreImagenArticulo(textoCampo(0)), imagen_, QStringLiteral("ARTICULOS"),
                                          kLadoImagenArticulo, kLadoImagenArticulo, false, CodigoEmpresa));
}

// The bar codes are written with the key and the database object handed over by the base window,
// so they go under the reference just stored.
void frmArticulos::despuesDeEscribir(dao::Database& bd, const QVariant& clave)
{
    GuardarBarrasArticulo(bd, clave.toString());
}

void frmArticulos::GuardarBarrasArticulo(dao::Database& bd, const QString& referencia)
{
    // Until the grid was loaded it does not hold the article's codes: the stored ones stay.
    if (barrasCargadas_)
        EscribirBarrasArticulo(bd, referencia, LineasBarras());
}

// If the list has been loaded, only the row of this article is refreshed instead of reading the
// whole list again; a failure there is shown, and the rest goes on. Then the codes in use are
// remembered under kClavesUltimos for the next new article.
void frmArticulos::despuesDeGuardar()
{
    if (lista_.cargada()) {
        try {
            dao::Database bd = BaseDatosEmpresaAbierta;
            lista_.actualizarFila(bd, textoCampo(0));
        } catch (const std::exception& e) {
            MostrarError(e);
        }
    }
    const std::vector<QComboBox*> combos = combosCodigo();
    for (size_t i = 0; i < combos.size(); ++i)
        if (combos[i]->count() > 0)
            GuardarConfiguracion(QStringLiteral("Opciones"), QString::fromUtf8(kClavesUltimos[i]),
                                 QString::number(registro_.valor(QString::fromUtf8(kColumnasCombo[i])).toInt()));
}

// Answers a text to add to the question about deleting, which is why it starts with two line
// breaks, or an empty one when no document line has the article.
QString frmArticulos::avisoEliminar(const QVariant& clave)
{
    dao::Database bd = BaseDatosEmpresaAbierta;
    const qint64 n = LineasDocumentosDelArticulo(bd, clave.toString());
    if (n == 0)
        return QString();
    return QString::fromUtf8("\n\n%1 línea(s) de documentos llevan este artículo; seguirán guardadas y contando en sus "
                             "cifras.")
        .arg(n);
}

// Asks up to two questions: first if the article is a component of others, then if it is itself
// composite. An empty text means that the question does not apply. The components are looked up
// only after the first question has been passed.
bool frmArticulos::confirmarEliminacionExtra(const QVariant& clave)
{
    dao::Database bd = BaseDatosEmpresaAbierta;
    const QString referencia = clave.toString();
    const QString componente = PreguntaComponente(CompuestosQueLoLlevan(bd, referencia));
    // A No to either question keeps the article.
    if (!componente.isEmpty()
        && Mensaje(componente, Botones::SiNo, Icono::Pregunta, descripcion().titulo) != Respuesta::Si)
        return false;
    const QString compuesto = PreguntaCompuesto(ComponentesDelArticulo(bd, referencia));
    return compuesto.isEmpty() || Mensaje(compuesto, Botones::SiNo, Icono::Pregunta, descripcion().titulo) == Respuesta::Si;
}

// Remembers the reference because the result of the deletion is not known yet; despuesDeLeer
// checks it at the next reading. The dependent rows go through the database object received,
// before the article itself.
void frmArticulos::antesDeEliminar(dao::Database& bd, const QVariant& clave)
{
    eliminando_ = clave.toString();
    BorrarDependientesArticulo(bd, clave.toString());
}

void frmArticulos::despuesDeLeer()
{
    // The history pages belong to the article shown before, so they are emptied at each reading.
    if (historial)
        historial->limpiarTodo();
    // A delete that went through takes its row out of the list.
    if (!eliminando_.isEmpty()) {
        if (lista_.cargada() && !ExisteClave(kTablaArticulos, eliminando_))
            lista_.quitarFila(eliminando_);
        // Cleared whether or not the article is gone, so that a deletion that did not go through
        // is not looked up again at later readings.
        eliminando_.clear();
    }
    // Nothing here sets barrasCargadas_ back to false, so after the first visit to the bar code
    // page the codes are read with each stored record. Until then moving between articles costs no
    // extra reading.
    if (barrasCargadas_ && HayRegistros() && !EnAlta())
        CargarBarrasArticulo();
}

void frmArticulos::botonExtra(const QString& clave)
{
    if (clave == QLatin1String("imprimir"))
        ImprimirBarrasArticulo();
    else if (clave == QLatin1String("excel") || clave == QLatin1String("word")) {
        const bool excel = clave == QLatin1String("excel");
        // Clean, so the path the user is told has no doubled separator.
        const QString ruta = QDir::cleanPath(
            excel ? FicheroBarrasExcel(RutaEnDatos(QString()), textoCampo(0))
                  : RutaEnDatos(QStringLiteral("barras_") + NombreImagenArticulo(textoCampo(0)) + QStringLiteral(".docx")));
        // A failed export has already shown its own message, so nothing is added and no file is
        // opened.
        if (!(excel ? ExportarBarrasExcel(ruta) : ExportarBarrasWord(ruta)))
            return;
        // Said before the file is opened: without a program for it the user
        // still learns where it is.
        Mensaje(TextoListadoExportado(ruta), Botones::Aceptar, Icono::Informacion, windowTitle());
        EjecutarShell(ruta);
    }
}

// The grid comes first so that Enter, Escape and the arrows reach an open cell editor before any
// other use of them. Then the history gets the key together with the page shown, and the window's
// own keys come last. False leaves the key to the base window.
bool frmArticulos::teclaExtra(QKeyEvent* evento)
{
    const int k = evento->key();
    if (teclaRejillaBarras(evento) || (historial && historial->tecla(tabFichero->currentIndex(), evento)))
        return true;
    if (k == Qt::Key_F11 || k == Qt::Key_F12) {
        k == Qt::Key_F11 ? MostrarFicha() : MostrarLista();
        return true;
    }
    if (k == Qt::Key_F10 && evento->modifiers() == Qt::NoModifier) {
        btnAnotaciones_Click();
        return true;
    }
    // Enter in the last field of the record pages (days of warranty) offers
    // to save; the key goes no further whatever the answer.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !(evento->modifiers() & ~Qt::KeypadModifier)
        && QApplication::focusWidget() == campo(35)) {
        PreguntarGuardarUltimoCampo(*this);
        return true;
    }
    return false;
}

// The annotations are found by table and reference, the latter taken from its box as it reads at
// this moment. exec() holds the window until the dialog is closed.
void frmArticulos::btnAnotaciones_Click()
{
    frmAnotaciones notas(this);
    notas.fichero = kTablaArticulos;
    notas.codigo = textoCampo(0);
    notas.exec();
}

// ------------------------------------------------------------------ bar codes

void frmArticulos::llenarRejilla(const std::vector<LineaBarras>& lineas)
{
    // The counter keeps the filling from marking the article as modified. At least one line is
    // left, so an article without codes still offers a place to type the first.
    ++rellenando_;
    gridBarras->clearContents();
    gridBarras->setRowCount(std::max<int>(1, int(lineas.size())));
    for (size_t f = 0; f < lineas.size(); ++f) {
        const QString t[] = {lineas[f].codigo, lineas[f].descripcion, lineas[f].notas};
        for (int c = 0; c < 3; ++c)
            gridBarras->setItem(int(f), c, new QTableWidgetItem(t[c]));
    }
    gridBarras->setCurrentCell(0, 0);
    --rellenando_;
}

// The keys of the bar-code grid, before the window's own Enter and Escape:
// Enter on a cell opens its editor with the cell's text; in the editor
// Enter writes and moves on along the line (from the notes to "Nueva"),
// Escape closes without writing, Up and Down write and move one line
// without leaving the grid's lines.
bool frmArticulos::teclaRejillaBarras(QKeyEvent* evento)
{
    if (evento->modifiers() & ~Qt::KeypadModifier)
        return false;
    QWidget* foco = QApplication::focusWidget();
    const int k = evento->key();
    const bool intro = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (foco == gridBarras) {
        if (!intro || !gridBarras->currentIndex().isValid())
            return false;
        gridBarras->edit(gridBarras->currentIndex());
        return true;
    }
    // An open cell editor is a line edit inside the grid. The second test tells it apart from the
    // other boxes of the window, which keep their usual keys.
    auto* editor = qobject_cast<QLineEdit*>(foco);
    if (!editor || !gridBarras->isAncestorOf(editor))
        return false;
    if (!intro && k != Qt::Key_Escape && k != Qt::Key_Up && k != Qt::Key_Down)
        return false;
    // The position is noted before the editor closes, and the moves below count from it.
    const int fila = gridBarras->currentRow(), col = gridBarras->currentColumn();
    QAbstractItemDelegate* delegado = gridBarras->itemDelegate();
    // commitData makes the view store the editor's text in the cell, which marks the change
    // through itemChanged. Escape skips it, so the cell keeps its old text.
    if (k != Qt::Key_Escape)
        emit delegado->commitData(editor);
    // NoHint keeps the view from moving to another cell by itself; the move is decided below.
    emit delegado->closeEditor(editor, k == Qt::Key_Escape ? QAbstractItemDelegate::RevertModelCache
                                                           : QAbstractItemDelegate::NoHint);
    gridBarras->setFocus();
    // From the notes, column 2, the next would be 3, which is the column count, so the focus goes
    // to the button for a new line. From columns 0 and 1 the cursor moves one to the right in the
    // same line. Up on the first line and Down on the last write the cell and stay.
    if (intro && col + 1 >= gridBarras->columnCount())
        btnBarraNueva->setFocus();
    else if (intro)
        gridBarras->setCurrentCell(fila, col + 1);
    else if (k == Qt::Key_Up && fila > 0)
        gridBarras->setCurrentCell(fila - 1, col);
    else if (k == Qt::Key_Down && fila + 1 < gridBarras->rowCount())
        gridBarras->setCurrentCell(fila + 1, col);
    return true;
}

// Reads the codes of the reference shown. The loaded flag is set even when the reading fails;
// barrasFallidas_ then makes comprobarAntesDeGuardar refuse the save, because the grid left empty
// would otherwise be written over the stored codes.
void frmArticulos::CargarBarrasArticulo()
{
    barrasCargadas_ = true;
    try {
        dao::Database bd = BaseDatosEmpresaAbierta;
        llenarRejilla(LeerBarrasArticulo(bd, textoCampo(0)));
        barrasFallidas_ = false;
    } catch (const std::exception& e) {
        llenarRejilla({});
        barrasFallidas_ = true;
        MostrarError(e);
    }
}

// A cell that was never written has no item, and the helper turns that into an empty text. Lines
// come in grid order, blank ones included, so even an untouched grid gives one line of three empty
// texts.
std::vector<LineaBarras> frmArticulos::LineasBarras() const
{
    std::vector<LineaBarras> r;
    auto texto = [this](int f, int c) {
        const QTableWidgetItem* i = gridBarras->item(f, c);
        return i ? i->text() : QString();
    };
    for (int f = 0; f < gridBarras->rowCount(); ++f)
        r.push_back({texto(f, 0), texto(f, 1), texto(f, 2)});
    return r;
}

// The line goes below the current one: with the cursor on row 2 it becomes row 3, and with no
// current row it is added at the end. The cursor moves to its code cell, ready for Enter.
void frmArticulos::nueva_linea()
{
    const int fila = gridBarras->currentRow() < 0 ? gridBarras->rowCount() : gridBarras->currentRow() + 1;
    ++rellenando_;
    gridBarras->insertRow(fila);
    --rellenando_;
    gridBarras->setCurrentCell(fila, 0);
    gridBarras->setFocus();
}

// The last remaining line is blanked and not removed, so the grid keeps a line to type in.
void frmArticulos::borra_linea()
{
    const int fila = gridBarras->currentRow();
    ++rellenando_;
    if (gridBarras->rowCount() <= 1) {
        gridBarras->clearContents();
    } else if (fila >= 0) {
        gridBarras->removeRow(fila);
    }
    --rellenando_;
    // Keeps the cursor inside the grid: removing row 2 of three leaves two rows, and min(2, 1)
    // puts it on row 1. Without a current row, -1 is raised to 0.
    gridBarras->setCurrentCell(std::min(std::max(fila, 0), gridBarras->rowCount() - 1), 0);
    gridBarras->setFocus();
}

namespace {
// The headings are the first row and the lines follow, so the result has one row more than the
// article has lines. The Excel sheet, the Word table and the printed page all start from it.
TablaHoja tablaBarras(const std::vector<LineaBarras>& lineas)
{
    TablaHoja t{{QString::fromUtf8("Código Barras"), QStringLiteral("Descripcion"), QStringLiteral("Notas")}};
    for (const LineaBarras& l : lineas)
        t.push_back({l.codigo, l.descripcion, l.notas});
    return t;
}
} // namespace

// Exports what the grid shows, edits not yet saved included. False means that the error has
// already been told.
bool frmArticulos::ExportarBarrasExcel(const QString& ruta)
{
    QString error;
    if (EscribirHojaXlsx(ruta, tablaBarras(LineasBarras()), &error))
        return true;
    Mensaje(error, Botones::Aceptar, Icono::Critico);
    return false;
}

// The Word writer takes plain texts, so the cells are converted first. It reports a failure by
// throwing, which is turned here into a message and a false, the same contract as the Excel
// export.
bool frmArticulos::ExportarBarrasWord(const QString& ruta)
{
    QList<QStringList> filas;
    for (const QList<QVariant>& f : tablaBarras(LineasBarras())) {
        QStringList textos;
        for (const QVariant& v : f)
            textos << v.toString();
        filas << textos;
    }
    try {
        EscribirDocxTabla(ruta, filas);
        return true;
    } catch (const std::exception& e) {
        Mensaje(DescripcionError(e), Botones::Aceptar, Icono::Critico);
        return false;
    }
}

void frmArticulos::ImprimirBarrasArticulo()
{
    EleccionImpresora eleccion;
    if (!mostrarDialogoImpresora(0, 1, eleccion))
        return;
    const std::vector<LineaBarras> lineas = LineasBarras();
    // One row more than the lines, for the headings: four codes make five rows, just what
    // tablaBarras gives, so the copy below stays within the grid.
    RejillaFlex rejilla(int(lineas.size()) + 1, 3, 1);
    const TablaHoja tabla = tablaBarras(lineas);
    for (int f = 0; f < tabla.size(); ++f)
        for (int c = 0; c < 3; ++c)
            rejilla.setTextMatrix(f, c, tabla[f][c].toString());
    const int anchos[] = {1800, 3500, 2800};
    // The same figures as the columns on screen, but passed undivided, while the screen grid
    // divides them by 15 to get pixels.
    for (int c = 0; c < 3; ++c)
        rejilla.setColWidth(c, anchos[c]);
    PrinterFlex p;
    p.ColorEncabezado1 = p.ColorEncabezado2 = 0;
    p.SizeEncabezado1 = 14;
    p.SizeEncabezado2 = 12;
    p.TextEncabezado1 = QString::fromUtf8("Códigos de Barras");
    p.TextEncabezado2 = QString::fromUtf8("Artículo ") + textoCampo(0) + QStringLiteral(" - ") + textoCampo(1);
    p.ColorPiePagina = 0;
    p.SizePiePagina = 10;
    p.Orientacion = 1;
    p.AjustarColumnas = false;
    p.FinDocumento = true;
    p.Impresora = eleccion;
    p.ImprimirFlexGrid(rejilla);
}

// ------------------------------------------------------------------ prices and picture

void frmArticulos::AplicarPreciosPendientes()
{
    // Slot i of ActualizaPVP belongs to sale price i + 1: slot 2 goes to box kCampoPVP1 + 2 and is
    // stored as PVP 3. An empty slot means that no price was handed over. Each slot is emptied
    // once used, so a second call does not apply it again over a later edit.
    for (size_t i = 0; i < ActualizaPVP.size(); ++i) {
        if (ActualizaPVP[i].isEmpty())
            continue;
        // The text handed over is taken as it stands, as if typed.
        campo(kCampoPVP1 + int(i))->setText(ActualizaPVP[i]);
        registro_.fijarPVP(int(i) + 1, ConvertirTextoASingle(ActualizaPVP[i]), ivaActual());
        ActualizaPVP[i].clear();
    }
    mostrarConIva();
}

// Loads the picture named in box 25. An empty path clears the picture and counts as success. When
// the file cannot be read, the error is shown and both imagen_ and the label keep the earlier
// picture, since the new one is loaded into a separate variable first.
bool frmArticulos::CargarImagen()
{
    const QString ruta = textoCampo(25);
    if (ruta.isEmpty()) {
        imagen_ = QImage();
        ImagenArticulo->clear();
        return true;
    }
    QImage nueva(RutaEnDatos(ruta));
    if (nueva.isNull()) {
        MostrarError(53, QStringLiteral("No se puede cargar la imagen %1").arg(ruta));
        return false;
    }
    imagen_ = nueva;
    ImagenArticulo->setPixmap(QPixmap::fromImage(imagen_));
    return true;
}

void frmArticulos::btnExaminar_Click()
{
    // The dialog opens on the current picture, else in the company's picture folder.
    const QString f = ElegirFicheroAbrir(QStringLiteral("Abrir imagen"), textoCampo(25).isEmpty() ? CarpetaImagenes : textoCampo(25),
                                         QStringLiteral("Archivos de imagen (*.bmp *.gif *.jpg *.png)"));
    if (f.isEmpty())
        return;
    campo(25)->setText(f);
    // Setting the text from code does not emit editingFinished, so the loading has to be asked for
    // here.
    CargarImagen();
}

bool frmArticulos::eventFilter(QObject* objeto, QEvent* evento)
{
    // A double click on the picture chooses another one.
    if (objeto == ImagenArticulo && evento->type() == QEvent::MouseButtonDblClick) {
        // The picture follows the state of the button, which habilitarExtra turns off along with
        // the other controls. The double click is consumed in either case.
        if (btnExaminar->isEnabled())
            btnExaminar_Click();
        return true;
    }
    return VentanaFichero::eventFilter(objeto, evento);
}

void frmArticulos::btnEditar_Click()
{
    const QString ruta = textoCampo(25);
    // The extension is put in lower case to match the names Qt gives for the formats it reads:
    // "foto.PNG" is compared as "png".
    const QByteArray ext = QFileInfo(ruta).suffix().toLower().toLatin1();
    // Only a picture file is handed to the system to open.
    if (ruta.isEmpty() || !QImageReader::supportedImageFormats().contains(ext)) {
        Mensaje(QStringLiteral("No hay Imagen Asociada"), Botones::Aceptar, Icono::Ninguno);
        return;
    }
    EjecutarShell(RutaEnDatos(ruta));
}

// ------------------------------------------------------------------ button look, margins, composites

std::vector<std::pair<QCheckBox*, const char*>> frmArticulos::casillas() const
{
    // Pairs each check box with its column. crearControles connects from this list and
    // mostrarRegistro fills from it, so a pair added here is both stored and shown. The pointers
    // are copied, so the boxes must exist before the call.
    return {{chkNoActualizar, "No Actualizar Stock"}, {chkNoAvisar, "No Avisar Stock"},
            {chkDescripcionCentrada, "Descripcion Centrada"}, {chkNegrita, "Negrita"}, {chkCursiva, "Cursiva"},
            {chkSubrayado, "Subrayado"}, {chkMostrarAgenda, "Mostrar en Agenda"}, {chkCompuesto, "Compuesto"}};
}

void frmArticulos::mostrarColores()
{
    for (auto [eti, columna] : {std::pair{etiColorFondo, "Color Fondo"}, {etiColorTexto, "Color Texto"}}) {
        // elegirColor stores the number as a signed 32-bit value, so a colour with the top bit set
        // comes back negative. Going through 64 bits and then to unsigned restores the same bits:
        // -1 becomes 4294967295.
        const auto numero = std::uint32_t(registro_.valor(QString::fromUtf8(columna)).toLongLong());
        QPalette p = eti->palette();
        p.setColor(QPalette::Window, ColorDesdeOle(numero, palette()));
        eti->setPalette(p);
    }
}

void frmArticulos::elegirColor(const char* columna)
{
    const QString elegido = ElegirColorDialogo(QStringLiteral("Buscar Color"));
    // A cancelled dialog changes nothing and marks nothing.
    const QColor color(elegido);
    if (elegido.isEmpty() || !color.isValid())
        return;
    // Stored as the colour number the touch buttons read (red in the low byte).
    registro_.fijar(QString::fromUtf8(columna), qint32(OleDesdeColor(color)));
    mostrarColores();
    MarcarArticuloModificado();
}

void frmArticulos::btnColorFondo_Click() { elegirColor("Color Fondo"); }
void frmArticulos::btnColorTexto_Click() { elegirColor("Color Texto"); }

// Works out the chosen sale price from its margin. The number comes from the combo's text: "PVP 3"
// gives 3, so box kCampoPVP1 + 2 and its companion kCampoPVP1ConIva + 2 are refreshed. A text that
// matches none of the nine changes nothing.
void frmArticulos::btnAjustar_Click()
{
    const QString texto = comPVP->currentText();
    int n = 0;
    for (int i = 1; i <= 9; ++i)
        if (texto == QStringLiteral("PVP %1").arg(i))
            n = i;
    if (n == 0)
        return;
    registro_.ajustarPrecioSegunBeneficio(n, ivaActual());
    // The new price is read back from registro_, where the adjustment left it, and written with
    // escribirCaja so that its rounding on screen is not stored as a typed value.
    escribirCaja(kCampoPVP1 + n - 1, FormatearValor(registro_.valor(QStringLiteral("PVP %1").arg(n)).toDouble(), MonedaPrincipal));
    mostrarConIva(kCampoPVP1ConIva + n - 1);
    MarcarArticuloModificado();
}

// Opens the composition of the article shown, passing its reference and description, and waits
// until that window is closed.
void frmArticulos::btnComposicion_Click()
{
    frmArticulosCompuestos compuestos(this);
    compuestos.ArticuloPadre = textoCampo(0);
    compuestos.DescripcionPadre = textoCampo(1);
    compuestos.exec();
    // The focus comes back to the button, which takes the price handed over.
    btnComposicion->setFocus();
    // Called directly because setFocus signals nothing if the button already has the focus. If the
    // focus change has already taken the prices, the slots are empty and this call alters none.
    AplicarPreciosPendientes();
}

} // namespace brv
