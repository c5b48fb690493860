#include "masters/ventanas/frmZonas.h"

#include "core/ModGlobales.h"
#include "core/modFormatos.h"
#include "masters/HistorialZonas.h"
#include "masters/modZonas.h"
#include "masters/ventanas/NotasMaestro.h"
#include "masters/ventanas/PestanaPersonas.h"
#include "printing/modImportes.h"
#include "ui/GraficoAcumulados.h"
#include "ui/PestanasHistorial.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>

namespace brv {

namespace {

constexpr int kZoCodigo = 0, kZoNombre = 1;
constexpr int kPaginaClientesZo = 1, kPaginaEstadisticasZo = 2, kPaginaAcumuladosZo = 3;

} // namespace

DescripcionFichero DescripcionZonas()
{
    DescripcionFichero d;
    d.tabla = QStringLiteral("Zonas");
    d.titulo = QStringLiteral("Zonas");
    d.nombreVentana = QStringLiteral("frmZonas");
    d.areaPermiso = QStringLiteral("C5");
    d.palabras = PalabrasRegistro::Para(QStringLiteral("zona"), Genero::Femenino);
    // The code and the name stand above the tabs, in sight on every one.
    d.campos = {{kZoCodigo, QStringLiteral("Codigo"), QStringLiteral("Código:"), 2, false, true, -1},
                {kZoNombre, QStringLiteral("Nombre"), QStringLiteral("Nombre:"), 40, true, false, -1}};
    d.columnas = {{QStringLiteral("Cod."), QStringLiteral("Codigo"), 800, 2},
                  {QStringLiteral("Nombre"), QStringLiteral("Nombre"), 2100}};
    d.pestanas = {QStringLiteral(" Datos &Generales"), QStringLiteral("&Clientes"), QStringLiteral("&Estadisticas"),
                  QStringLiteral("&Acumulados")};
    d.pestanasRegistro = 1;
    d.codigosProtegidos = {0};
    // A zone's code is typed with two digits, but the code the window
    // proposes past 99 (100), a longer code stored or one handed by a quick
    // add shows whole, so it is stored as proposed and found again.
    d.codigoEntero = true;
    return d;
}

frmZonas::frmZonas(QWidget* padre) : VentanaFichero(DescripcionZonas(), padre)
{
    setObjectName(QStringLiteral("frmZonas"));
    cargar();
}

frmZonas::~frmZonas() = default;

// ------------------------------------------------------------------ building

void frmZonas::crearControles()
{
    // The code and the name beside their captions, the name as wide as 40
    // letters; the room left stays to their right.
    rejilla(-1)->setColumnStretch(2, 1);
    campo(kZoCodigo)->setMaximumWidth(70);
    campo(kZoNombre)->setFixedWidth(420);

    // The notes, the only field of the first tab and the last one.
    QGridLayout* r = rejilla(0);
    QWidget* p = r->parentWidget();
    auto* etiNotas = new QLabel(QStringLiteral("Observaciones:"), p);
    etiNotas->setObjectName(QStringLiteral("etiCampo22"));
    Observaciones = new QPlainTextEdit(p);
    Observaciones->setObjectName(QStringLiteral("bdCampo3"));
    Observaciones->setProperty("Tag", QStringLiteral("ULTIMO"));
    Observaciones->setMinimumHeight(320);
    Observaciones->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    etiNotas->setBuddy(Observaciones);
    r->addWidget(etiNotas, 0, 0, Qt::AlignTop);
    r->addWidget(Observaciones, 0, 1);
    r->setRowStretch(0, 1);
    connect(Observaciones, &QPlainTextEdit::textChanged, this, [this] { alCambiar(); });

    const PestanaPersonas::Registro registro{[this] { return textoCampo(kZoCodigo); },
                                             [this] { return textoCampo(kZoNombre); },
                                             [this] { return HayRegistros() && !EnAlta(); }};
    clientes_ = new PestanaPersonas({QStringLiteral("Clientes"), QStringLiteral("Zona"), QStringLiteral("frmClientes"),
                                     QStringLiteral("C51"), QStringLiteral("Clientes de la Zona: "), "lvClientes",
                                     "toolClientes"},
                                    registro, this);
    clientes_->crear(rejilla(kPaginaClientesZo));
    toolClientes = clientes_->barra;
    lvClientes = clientes_->lista;

    const PestanasHistorial::Registro reg{[this] { return textoCampo(kZoCodigo); },
                                          [this] { return textoCampo(kZoNombre); },
                                          [this] { return HayRegistros() && !EnAlta(); }};
    historial = new PestanasHistorial(DescripcionHistorialZona(AjustesImportesEmpresa()), reg, this);
    historial->paginas = {kPaginaEstadisticasZo, kPaginaAcumuladosZo, -1};
    historial->crear(rejilla(kPaginaEstadisticasZo), rejilla(kPaginaAcumuladosZo), nullptr);
    // Every figure of the statistics in sight at once, and as many months.
    QTableView* e = historial->lvEstadisticas;
    const int alto = e->verticalHeader()->defaultSectionSize() * int(ezFilas) +
                     e->horizontalHeader()->sizeHint().height() + 2 * e->frameWidth();
    e->setMinimumHeight(alto);
    historial->lvAcumulados->setMinimumHeight(alto);

    connect(tabFichero, &QTabWidget::currentChanged, this, &frmZonas::tabFichero_Click);
}

// ------------------------------------------------------------------ the record

void frmZonas::leerExtra(const dao::Recordset& rs)
{
    Observaciones->setPlainText(FormatearValor(rs(QStringLiteral("Observaciones"))));
}

void frmZonas::limpiarExtra()
{
    Observaciones->clear();
    LimpiarClientesZona();
    historial->limpiarTodo();
}

void frmZonas::habilitarExtra(bool activo)
{
    Observaciones->setEnabled(activo);
    clientes_->habilitar(activo);
    historial->habilitar(activo);
}

void frmZonas::escribirExtra(dao::Recordset& rs)
{
    rs.setValue(QStringLiteral("Observaciones"), Observaciones->toPlainText());
}

QString frmZonas::avisoEliminar(const QVariant& clave)
{
    return AvisoEliminarZona(ClientesDeZona(BaseDatosEmpresaAbierta, clave.toInt()));
}

void frmZonas::despuesDeLeer()
{
    // The other tabs belong to the zone shown: emptied, computed again only when asked.
    LimpiarClientesZona();
    historial->limpiarTodo();
}

bool frmZonas::teclaExtra(QKeyEvent* evento)
{
    if (TeclaNotasMaestro(*this, Observaciones, evento)) {
        // A save from the last field turns back to the first tab.
        if (tabFichero->currentIndex() == 0)
            tabFichero_Click(0);
        return true;
    }
    const int pagina = tabFichero->currentIndex();
    if (pagina == kPaginaClientesZo && clientes_->tecla(evento))
        return true;
    return historial->tecla(pagina, evento);
}

void frmZonas::tabFichero_Click(int pestana)
{
    if (pestana == 0) {
        if (Observaciones->isEnabled())
            Observaciones->setFocus();
        return;
    }
    // The other tabs take the focus only while a zone is shown.
    if (!HayRegistros())
        return;
    if (pestana == kPaginaClientesZo)
        lvClientes->setFocus();
    else if (pestana == kPaginaEstadisticasZo)
        historial->lvEstadisticas->setFocus();
    else if (pestana == kPaginaAcumuladosZo)
        (historial->lvAcumulados->isVisible() ? static_cast<QWidget*>(historial->lvAcumulados)
                                              : historial->graAcumulados)
            ->setFocus();
}

// ------------------------------------------------------------------ customers

void frmZonas::CabecerasClientesZona() { clientes_->Cabeceras(); }
void frmZonas::LimpiarClientesZona() { clientes_->Limpiar(); }
void frmZonas::CargarClientesZona() { clientes_->Cargar(); }
void frmZonas::AbrirClienteZona() { clientes_->Abrir(); }
void frmZonas::ImprimirClientesZona(bool soloSeleccion) { clientes_->Imprimir(soloSeleccion); }

} // namespace brv
