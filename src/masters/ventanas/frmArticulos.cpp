#include "masters/ventanas/frmArticulos.h"
#include "masters/ventanas/PestanasArticulo.h"

#include "core/Dialogos.h"
#include "core/ImagenEscalada.h"
#include "core/ModClaves.h"
#include "core/ModGlobales.h"
#include "core/ModNumeracion.h"
#include "core/Rutas.h"
#include "core/UtilidadesSistema.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/frmAnotaciones.h"
#include "masters/ventanas/NotasMaestro.h"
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
#include <QFileInfo>
#include <QFontDatabase>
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
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace brv {

namespace {

constexpr int kArtPaginaBarras = 2;
constexpr int kLadoImagenArticulo = 150;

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

const char* const kClavesUltimos[] = {"UltimaFamiliaArticulos",    "UltimoTipoImpuestoArticulos",
                                      "UltimoProveedor1Articulos", "UltimoProveedor2Articulos",
                                      "UltimoProveedor3Articulos", "UltimaOfertaArticulos"};
const char* const kColumnasCombo[] = {"Familia", "Tipo Impuesto", "Proveedor 1", "Proveedor 2", "Proveedor 3", "Oferta"};

} // namespace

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
    d.pestanas += CaptionsPestanasArticulo();
    d.pestanasRegistro = 3;
    d.codigoNumerico = false;
    d.duplicadoNumerico = false;
    d.proponerSiguienteCodigo = true;
    d.pedirCodigo = QStringLiteral("Introduzca la referencia del nuevo articulo ");
    d.ordenNombre = true;
    return d;
}

frmArticulos::frmArticulos(QWidget* padre) : VentanaFichero(DescripcionArticulos(), padre)
{
    setObjectName(QStringLiteral("frmArticulos"));
    cargar();
}

frmArticulos::~frmArticulos() = default;

std::vector<QComboBox*> frmArticulos::combosCodigo() const
{
    return {comFamilia, comTipoImpuesto, comProveedor[0], comProveedor[1], comProveedor[2], comOferta};
}

void frmArticulos::crearControles()
{
    // The boxes of each page go three to a row, label beside box.
    for (int pagina : {0, 1}) {
        QGridLayout* r = rejilla(pagina);
        std::vector<std::pair<QWidget*, QWidget*>> pares;
        for (const EtiquetaArticulo& e : kEtiquetasArticulo)
            if (e.pagina == pagina)
                pares.emplace_back(etiCampo[size_t(e.campo)], bdCampo[size_t(e.campo)]);
        for (auto& [eti, caja] : pares) {
            r->removeWidget(eti);
            r->removeWidget(caja);
        }
        const int porFila = pagina == 0 ? 2 : 3;
        for (size_t k = 0; k < pares.size(); ++k) {
            const int fila = int(k) / porFila, col = int(k % size_t(porFila)) * 2;
            r->addWidget(pares[k].first, fila, col);
            r->addWidget(pares[k].second, fila, col + 1);
        }
        for (int c = 1; c < porFila * 2; c += 2)
            r->setColumnStretch(c, 1);
    }
    for (const ColumnaArticulo& c : ColumnasArticulo()) {
        QLineEdit* caja = campo(c.campo);
        if (!caja)
            continue;
        const int indice = c.campo;
        connect(caja, &QLineEdit::textChanged, this, [this, indice] { campoEditado(indice); });
        if (CompaneroConIva(indice) >= 0)
            connect(caja, &QLineEdit::editingFinished, this, [this] { mostrarConIva(); });
    }
    campo(1)->setMaxLength(40);

    // The prices with VAT beside those without.
    QGridLayout* g = rejilla(0);
    bdCampo.resize(72, nullptr);
    for (int sin = kCampoPVP1; sin <= kCampoPrecioMedio; ++sin) {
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
        g->getItemPosition(g->indexOf(campo(sin)), &fila, &col, &a, &b);
        g->removeWidget(campo(sin));
        auto* linea = new QHBoxLayout;
        linea->addWidget(campo(sin), 1);
        linea->addWidget(caja, 1);
        g->addLayout(linea, fila, col);
        connect(caja, &QLineEdit::editingFinished, this, [this, con] { conIvaEditado(con); });
    }

    // The codes of the record, each from its table.
    QWidget* p0 = g->parentWidget();
    int fila = filaLibre(0);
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
        codigo->setReadOnly(true);
        codigo->setMaxLength(2);
        codigo->setFocusPolicy(Qt::NoFocus);
        codigo->setMinimumHeight(32);
        codigo->setFixedWidth(40);
        codigo->setStyleSheet(QStringLiteral("background: #ffffc0;"));
        bdCampo[3] = codigo;
        etiNombre3 = new QLabel(p0);
        etiNombre3->setObjectName(QStringLiteral("etiNombre3"));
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
        connect(c, &QCheckBox::toggled, this, [this] { alCambiar(); });
        return c;
    };
    chkNoActualizar = check("No actualizar stock");
    chkNoAvisar = check("No avisar stock bajo mínimo");
    chkCompuesto = check("Comp&uesto");
    chkMostrarAgenda = check("Mostrar en Agenda");
    g->addLayout(checks, fila + 2, 0, 1, 4);
    btnComposicion = new QPushButton(QString::fromUtf8("Composición"), p0);
    btnComposicion->setObjectName(QStringLiteral("btnComposicion"));
    btnComposicion->setMinimumSize(120, 40);
    // Coming back from the composite-article window, its prices are taken.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ahora) {
        if (ahora == btnComposicion)
            AplicarPreciosPendientes();
    });
    g->addWidget(btnComposicion, fila + 1, 2, 1, 2, Qt::AlignLeft);

    QGridLayout* v = rejilla(1);
    QWidget* p1 = v->parentWidget();
    fila = filaLibre(1);
    for (int i = 0; i < 3; ++i)
        comProveedor[size_t(i)] = combo(QStringLiteral("comProveedor%1").arg(i + 1), QStringLiteral("Proveedor %1:").arg(i + 1),
                                        v, fila, i * 2);
    comFuente = combo(QStringLiteral("comFuente"), QStringLiteral("Fuente:"), v, fila + 1, 0);
    comFuente->setEditable(true);
    comFuente->addItems(QFontDatabase::families());
    auto* estilo = new QHBoxLayout;
    for (auto [c, t] : {std::pair{&chkNegrita, "N"}, {&chkCursiva, "C"}, {&chkSubrayado, "S"},
                        {&chkDescripcionCentrada, "Descripcion TPV centrada"}}) {
        *c = new QCheckBox(QString::fromUtf8(t), p1);
        (*c)->setMinimumHeight(32);
        estilo->addWidget(*c);
        connect(*c, &QCheckBox::toggled, this, [this] { alCambiar(); });
    }
    v->addLayout(estilo, fila + 1, 2, 1, 4);
    auto* imagen = new QHBoxLayout;
    ImagenArticulo = new QLabel(p1);
    ImagenArticulo->setObjectName(QStringLiteral("ImagenArticulo"));
    ImagenArticulo->setFixedSize(kLadoImagenArticulo / 2, kLadoImagenArticulo / 2);
    ImagenArticulo->setFrameShape(QFrame::Panel);
    ImagenArticulo->setScaledContents(true);
    imagen->addWidget(ImagenArticulo);
    btnExaminar = new QPushButton(QStringLiteral("Examinar"), p1);
    btnEditar = new QPushButton(QStringLiteral("Editar"), p1);
    for (QPushButton* b : {btnExaminar, btnEditar}) {
        b->setMinimumSize(96, 40);
        imagen->addWidget(b);
    }
    Observaciones = new QPlainTextEdit(p1);
    Observaciones->setObjectName(QStringLiteral("bdCampo24"));
    Observaciones->setPlaceholderText(QStringLiteral("Observaciones"));
    imagen->addWidget(Observaciones, 1);
    v->addLayout(imagen, fila + 2, 0, 1, 6);
    connect(btnExaminar, &QPushButton::clicked, this, &frmArticulos::btnExaminar_Click);
    connect(btnEditar, &QPushButton::clicked, this, &frmArticulos::btnEditar_Click);
    connect(campo(25), &QLineEdit::editingFinished, this, [this] { CargarImagen(); });
    connect(Observaciones, &QPlainTextEdit::textChanged, this, [this] {
        if (cargando() || rellenando_ > 0)
            return;
        registro_.fijar(QStringLiteral("Observaciones"), Observaciones->toPlainText());
        alCambiar();
    });

    rellenarCombo(comFamilia, QStringLiteral("Familias"), QStringLiteral("Nombre"));
    rellenarCombo(comTipoImpuesto, QStringLiteral("Tipos de Impuestos"), QStringLiteral("Nombre"));
    for (QComboBox* c : comProveedor)
        rellenarCombo(c, QStringLiteral("Proveedores"), QStringLiteral("Razon Social"));
    rellenarCombo(comOferta, QStringLiteral("Ofertas"), QStringLiteral("Nombre"));
    const std::vector<QComboBox*> combos = combosCodigo();
    for (size_t i = 0; i < combos.size(); ++i) {
        QComboBox* c = combos[i];
        const QString columna = QString::fromUtf8(kColumnasCombo[i]);
        connect(c, &QComboBox::currentIndexChanged, this, [this, c, columna] { comboCambiado(c, columna); });
    }
    connect(comTipoImpuesto, &QComboBox::currentIndexChanged, this, [this] {
        mostrarTipoImpuesto();
        mostrarConIva();
    });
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
    for (int c = 0; c < 3; ++c)
        gridBarras->setColumnWidth(c, anchos[c] / 15);
    gridBarras->verticalHeader()->setDefaultSectionSize(36);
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
        if (item->text().size() > limite[item->column()]) {
            ++rellenando_;
            item->setText(item->text().left(limite[item->column()]));
            --rellenando_;
        }
        alCambiar();
    });
    connect(tabFichero, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (pagina == kArtPaginaBarras && !barrasCargadas_ && HayRegistros() && !EnAlta())
            CargarBarrasArticulo();
    });
    historial = CrearPestanasArticulo(*this, rejilla(3), rejilla(4), rejilla(5), 3);
}

void frmArticulos::rellenarCombo(QComboBox* combo, const QString& tabla, const QString& nombre)
{
    dao::Database bd = BaseDatosEmpresaAbierta;
    if (!bd.isOpen() || !bd.existeTabla(tabla))
        return;
    dao::Recordset rs = bd.OpenRecordset(
        QStringLiteral("SELECT [Codigo], [%1] FROM [%2] ORDER BY [Codigo]").arg(nombre, tabla));
    ++rellenando_;
    for (; !rs.Eof(); rs.MoveNext())
        combo->addItem(FormatearValor(rs(QStringLiteral("Codigo"))) + QStringLiteral(" - ") + FormatearValor(rs(nombre)),
                       rs(QStringLiteral("Codigo")));
    --rellenando_;
}

void frmArticulos::seleccionarCodigo(QComboBox* combo, qint32 codigo)
{
    for (int i = 0; i < combo->count(); ++i)
        if (ExtraerCodigo(combo->itemText(i)) == codigo) {
            combo->setCurrentIndex(i);
            return;
        }
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

void frmArticulos::comboCambiado(QComboBox* combo, const QString& columna)
{
    if (cargando() || rellenando_ > 0)
        return;
    registro_.fijar(columna, combo->count() == 0 ? 0 : ExtraerCodigo(combo->currentText()));
    alCambiar();
}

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

double frmArticulos::ivaActual() const
{
    if (!BaseDatosEmpresaAbierta.isOpen())
        return 0;
    dao::Database bd = BaseDatosEmpresaAbierta;
    return IvaDeTipo(bd, tipoImpuesto());
}

void frmArticulos::mostrarConIva()
{
    const double iva = ivaActual();
    ++rellenando_;
    for (int sin = kCampoPVP1; sin <= kCampoPrecioMedio; ++sin) {
        const int con = CompaneroConIva(sin);
        if (con < 0)
            continue;
        const double valor = registro_.valor(ColumnaDeCampo(sin)->nombre).toDouble();
        bdCampo[size_t(con)]->setText(FormatearValor(PrecioConIva(valor, iva), MonedaPrincipal));
    }
    --rellenando_;
}

void frmArticulos::conIvaEditado(int indice)
{
    if (cargando() || rellenando_ > 0)
        return;
    const int sin = CompaneroSinIva(indice);
    const double precio = PrecioSinIva(ConvertirTextoADouble(textoCampo(indice)), ivaActual());
    const ColumnaArticulo* c = ColumnaDeCampo(sin);
    campo(sin)->setText(FormatearValor(precio, MonedaPrincipal));
    registro_.fijar(c->nombre, precio);
}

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
    const std::pair<QCheckBox*, const char*> checks[] = {
        {chkNoActualizar, "No Actualizar Stock"}, {chkNoAvisar, "No Avisar Stock"},
        {chkDescripcionCentrada, "Descripcion Centrada"}, {chkNegrita, "Negrita"}, {chkCursiva, "Cursiva"},
        {chkSubrayado, "Subrayado"}, {chkMostrarAgenda, "Mostrar en Agenda"}, {chkCompuesto, "Compuesto"}};
    for (auto [chk, col] : checks)
        chk->setChecked(registro_.valor(QString::fromUtf8(col)).toBool());
    Observaciones->setPlainText(registro_.valor(QStringLiteral("Observaciones")).toString());
    --rellenando_;
    mostrarTipoImpuesto();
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
    for (int i = 60; i <= 70; ++i)
        if (bdCampo[size_t(i)])
            bdCampo[size_t(i)]->clear();
    campo(3)->clear();
    etiNombre3->clear();
    llenarRejilla({});
}

void frmArticulos::habilitarExtra(bool activo)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             comFamilia, comTipoImpuesto, comOferta, comFuente, comProveedor[0], comProveedor[1], comProveedor[2],
             chkNoActualizar, chkNoAvisar, chkDescripcionCentrada, chkNegrita, chkCursiva, chkSubrayado,
             chkMostrarAgenda, chkCompuesto, Observaciones, btnExaminar, btnEditar, btnComposicion, gridBarras,
             btnBarraNueva, btnBarraEliminar, toolBarras})
        w->setEnabled(activo);
    if (historial)
        historial->habilitar(activo);
}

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
        const QString ultimo = LeerConfiguracion(QStringLiteral("Opciones"), QString::fromUtf8(kClavesUltimos[i]));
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

void frmArticulos::despuesDeGuardar()
{
    const std::vector<QComboBox*> combos = combosCodigo();
    for (size_t i = 0; i < combos.size(); ++i)
        if (combos[i]->count() > 0)
            GuardarConfiguracion(QStringLiteral("Opciones"), QString::fromUtf8(kClavesUltimos[i]),
                                 QString::number(registro_.valor(QString::fromUtf8(kColumnasCombo[i])).toInt()));
}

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

void frmArticulos::antesDeEliminar(dao::Database& bd, const QVariant& clave)
{
    BorrarDependientesArticulo(bd, clave.toString());
}

void frmArticulos::despuesDeLeer()
{
    if (historial)
        historial->limpiarTodo();
    if (barrasCargadas_ && HayRegistros() && !EnAlta())
        CargarBarrasArticulo();
}

void frmArticulos::botonExtra(const QString& clave)
{
    if (clave == QLatin1String("imprimir"))
        ImprimirBarrasArticulo();
    else if (clave == QLatin1String("excel")) {
        const QString ruta = FicheroBarrasExcel(RutaEnDatos(QString()), textoCampo(0));
        if (ExportarBarrasExcel(ruta))
            EjecutarShell(ruta);
    } else if (clave == QLatin1String("word")) {
        const QString ruta = RutaEnDatos(QStringLiteral("barras_") + NombreImagenArticulo(textoCampo(0)) + QStringLiteral(".docx"));
        if (ExportarBarrasWord(ruta))
            EjecutarShell(ruta);
    }
}

bool frmArticulos::teclaExtra(QKeyEvent* evento)
{
    const int k = evento->key();
    if (teclaRejillaBarras(evento) || (historial && historial->tecla(tabFichero->currentIndex(), evento)))
        return true;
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
    auto* editor = qobject_cast<QLineEdit*>(foco);
    if (!editor || !gridBarras->isAncestorOf(editor))
        return false;
    if (!intro && k != Qt::Key_Escape && k != Qt::Key_Up && k != Qt::Key_Down)
        return false;
    const int fila = gridBarras->currentRow(), col = gridBarras->currentColumn();
    QAbstractItemDelegate* delegado = gridBarras->itemDelegate();
    if (k != Qt::Key_Escape)
        emit delegado->commitData(editor);
    emit delegado->closeEditor(editor, k == Qt::Key_Escape ? QAbstractItemDelegate::RevertModelCache
                                                           : QAbstractItemDelegate::NoHint);
    gridBarras->setFocus();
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

void frmArticulos::nueva_linea()
{
    const int fila = gridBarras->currentRow() < 0 ? gridBarras->rowCount() : gridBarras->currentRow() + 1;
    ++rellenando_;
    gridBarras->insertRow(fila);
    --rellenando_;
    gridBarras->setCurrentCell(fila, 0);
    gridBarras->setFocus();
}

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
    gridBarras->setCurrentCell(std::min(std::max(fila, 0), gridBarras->rowCount() - 1), 0);
    gridBarras->setFocus();
}

namespace {
TablaHoja tablaBarras(const std::vector<LineaBarras>& lineas)
{
    TablaHoja t{{QString::fromUtf8("Código Barras"), QStringLiteral("Descripcion"), QStringLiteral("Notas")}};
    for (const LineaBarras& l : lineas)
        t.push_back({l.codigo, l.descripcion, l.notas});
    return t;
}
} // namespace

bool frmArticulos::ExportarBarrasExcel(const QString& ruta)
{
    QString error;
    if (EscribirHojaXlsx(ruta, tablaBarras(LineasBarras()), &error))
        return true;
    Mensaje(error, Botones::Aceptar, Icono::Critico);
    return false;
}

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
        Mensaje(QString::fromUtf8(e.what()), Botones::Aceptar, Icono::Critico);
        return false;
    }
}

void frmArticulos::ImprimirBarrasArticulo()
{
    EleccionImpresora eleccion;
    if (!mostrarDialogoImpresora(0, 1, eleccion))
        return;
    const std::vector<LineaBarras> lineas = LineasBarras();
    RejillaFlex rejilla(int(lineas.size()) + 1, 3, 1);
    const TablaHoja tabla = tablaBarras(lineas);
    for (int f = 0; f < tabla.size(); ++f)
        for (int c = 0; c < 3; ++c)
            rejilla.setTextMatrix(f, c, tabla[f][c].toString());
    const int anchos[] = {1800, 3500, 2800};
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
    for (size_t i = 0; i < ActualizaPVP.size(); ++i) {
        if (ActualizaPVP[i].isEmpty())
            continue;
        campo(kCampoPVP1 + int(i))->setText(ActualizaPVP[i]);
        ActualizaPVP[i].clear();
    }
    mostrarConIva();
}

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
    const QString f = ElegirFicheroAbrir(QStringLiteral("Abrir imagen"), textoCampo(25),
                                         QStringLiteral("Archivos de imagen (*.bmp *.gif *.jpg *.png)"));
    if (f.isEmpty())
        return;
    campo(25)->setText(f);
    CargarImagen();
}

void frmArticulos::btnEditar_Click()
{
    const QString ruta = textoCampo(25);
    const QByteArray ext = QFileInfo(ruta).suffix().toLower().toLatin1();
    // Only a picture file is handed to the system to open.
    if (ruta.isEmpty() || !QImageReader::supportedImageFormats().contains(ext)) {
        Mensaje(QStringLiteral("No hay Imagen Asociada"), Botones::Aceptar, Icono::Ninguno);
        return;
    }
    EjecutarShell(RutaEnDatos(ruta));
}

} // namespace brv
