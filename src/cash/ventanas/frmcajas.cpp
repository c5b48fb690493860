#include "cash/ventanas/frmcajas.h"

#include "cash/ModCajas.h"
#include "cash/ModIngresosGastos.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "core/modFormatos.h"
#include "core/ventanas/ControlesComunes.h"
#include "core/ventanas/Teclado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>

namespace brv {

namespace {

constexpr int kCodigo = 0, kNombre = 1, kUbicacion = 2, kNotas = 3, kSaldo = 4;

QTableWidget* lista(QWidget* padre, const char* nombre)
{
    auto* l = new QTableWidget(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    l->verticalHeader()->hide();
    l->horizontalHeader()->setStretchLastSection(true);
    return l;
}

QDateEdit* fecha(QWidget* padre)
{
    auto* d = new QDateEdit(Hoy(), padre);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    d->setMinimumHeight(32);
    return d;
}

} // namespace

DescripcionFichero DescripcionCajas()
{
    DescripcionFichero d;
    d.tabla = kTablaCajas;
    d.titulo = QStringLiteral("Cajas");
    d.nombreVentana = QStringLiteral("frmCajas");
    d.areaPermiso = QStringLiteral("C9");
    d.palabras = PalabrasRegistro::Para(QStringLiteral("caja"), Genero::Femenino);
    d.campos = {{kCodigo, QStringLiteral("Codigo"), QStringLiteral("Código:"), 6, false, true},
                {kNombre, QStringLiteral("Nombre"), QStringLiteral("Nombre:"), 40, true},
                {kSaldo, QStringLiteral("Saldo Inicial"), QStringLiteral("Saldo Inicial:"), 14},
                {kUbicacion, QStringLiteral("Ubicacion"), QStringLiteral("Ubicación:"), 40}};
    d.columnas = {{QStringLiteral("Cod."), QStringLiteral("Codigo"), 800, 6},
                  {QStringLiteral("Nombre"), QStringLiteral("Nombre"), 2100}};
    d.pestanas = {QStringLiteral(" Datos &Generales"), QStringLiteral("&Estadísticas"), QStringLiteral("&Acumulados"),
                  QStringLiteral("&Documentos")};
    d.pestanasRegistro = 1;
    d.codigosProtegidos = {kCajaProtegida};
    return d;
}

frmcajas::frmcajas(QWidget* padre) : VentanaFicheroCaja(DescripcionCajas(), padre)
{
    setObjectName(QStringLiteral("frmcajas"));
    cargar();
}

void frmcajas::crearControles()
{
    // The opening balance: amount keys with a sign, right-aligned, and its
    // value in the other currency beside it.
    QLineEdit* saldo = campo(kSaldo);
    saldo->setAlignment(Qt::AlignRight);
    InstalarFiltroCampo(saldo, TipoCampo::DecimalConSigno);
    QGridLayout* r = rejilla(0);
    int filaSaldo = 0, col = 0, ext = 0, ext2 = 0;
    r->getItemPosition(r->indexOf(saldo), &filaSaldo, &col, &ext, &ext2);
    etiEuro4 = new QLabel(r->parentWidget());
    etiEuro4->setObjectName(QStringLiteral("etiEuro4"));
    etiEuro4->setFrameShape(QFrame::Panel);
    etiEuro4->setFrameShadow(QFrame::Sunken);
    etiEuro4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etiEuro4->setMinimumWidth(120);
    etiEuro4->setVisible(MonedaDual);
    r->addWidget(etiEuro4, filaSaldo, 2);
    picMoneda4 = new QLabel(TextoDeMoneda(MonedaPrincipal == 1 ? 2 : 1), r->parentWidget());
    picMoneda4->setObjectName(QStringLiteral("picMoneda4"));
    picMoneda4->setVisible(MonedaDual);
    r->addWidget(picMoneda4, filaSaldo, 3);
    connect(saldo, &QLineEdit::textChanged, this, [this] { mostrarOtraMoneda(); });
    crearNotas(kNotas, r, filaLibre(0));

    // Statistics: two columns without captions, the second right-aligned; the period.
    QGridLayout* e = rejilla(1);
    chkFecha[1] = new QCheckBox(QStringLiteral("Entre fechas"), e->parentWidget());
    DTPicker1[2] = fecha(e->parentWidget());
    DTPicker1[3] = fecha(e->parentWidget());
    chkIncluir[0] = new QCheckBox(QStringLiteral("Incluir &otras empresas."), e->parentWidget());
    e->addWidget(chkFecha[1], 0, 0);
    e->addWidget(DTPicker1[2], 0, 1);
    e->addWidget(DTPicker1[3], 0, 2);
    e->addWidget(chkIncluir[0], 0, 3);
    lvEstadisticas = lista(e->parentWidget(), "lvEstadisticas");
    lvEstadisticas->setColumnCount(2);
    lvEstadisticas->horizontalHeader()->hide();
    lvEstadisticas->setColumnWidth(0, TwipsAPixeles(2000));
    lvEstadisticas->setColumnWidth(1, TwipsAPixeles(2000));
    e->addWidget(lvEstadisticas, 1, 0, 1, 4);
    e->setRowStretch(1, 100);
    e->setColumnStretch(1, 0);
    e->setColumnStretch(3, 1);
    connect(chkFecha[1], &QCheckBox::toggled, this, [this] { LimpiarEstadisticasCaja(); });

    // Monthly accumulations.
    QGridLayout* a = rejilla(2);
    chkIncluir[1] = new QCheckBox(QStringLiteral("Incluir &otras empresas."), a->parentWidget());
    a->addWidget(chkIncluir[1], 0, 0);
    lvAcumulados = lista(a->parentWidget(), "lvAcumulados");
    a->addWidget(lvAcumulados, 1, 0, 1, 2);
    a->setRowStretch(1, 100);

    // Documents: the kind chooser and the period.
    QGridLayout* d = rejilla(3);
    comTipDocumentos = new QComboBox(d->parentWidget());
    comTipDocumentos->setObjectName(QStringLiteral("comTipDocumentos"));
    comTipDocumentos->setMinimumHeight(32);
    comTipDocumentos->addItems({QStringLiteral("[Todos]"), QStringLiteral("Tickets de Venta"),
                                QStringLiteral("Recibos de Clientes"), QStringLiteral("Ingresos"),
                                QStringLiteral("Pagos a Proveedores"), QStringLiteral("Pagos a Representantes"),
                                QStringLiteral("Pagos a Empleados"), QStringLiteral("Gastos")});
    if (ModoBActivo)
        comTipDocumentos->addItems({QStringLiteral("Cobros de Notas de Venta"), QStringLiteral("Pagos de Notas de Compra")});
    comTipDocumentos->setCurrentIndex(0);
    chkFecha[0] = new QCheckBox(QStringLiteral("Entre fechas"), d->parentWidget());
    DTPicker1[0] = fecha(d->parentWidget());
    DTPicker1[1] = fecha(d->parentWidget());
    chkIncluir[2] = new QCheckBox(QStringLiteral("Incluir &otras empresas."), d->parentWidget());
    d->addWidget(comTipDocumentos, 0, 0, 1, 2);
    d->addWidget(chkIncluir[2], 0, 2, 1, 2);
    d->addWidget(chkFecha[0], 1, 0);
    d->addWidget(DTPicker1[0], 1, 1);
    d->addWidget(DTPicker1[1], 1, 2);
    lvDocumentos = lista(d->parentWidget(), "lvDocumentos");
    d->addWidget(lvDocumentos, 2, 0, 1, 4);
    d->setRowStretch(2, 100);
    d->setColumnStretch(1, 0);
    d->setColumnStretch(3, 1);
    for (QCheckBox* c : {chkIncluir[0], chkIncluir[1], chkIncluir[2]})
        connect(c, &QCheckBox::clicked, this, [this] { limpiarCifras(); });
    LimpiarEstadisticasCaja();
}

void frmcajas::leerExtra(const dao::Recordset& rs)
{
    leerNotas(rs);
}

void frmcajas::limpiarExtra()
{
    Observaciones->clear();
    etiEuro4->clear();
    limpiarCifras();
}

void frmcajas::habilitarExtra(bool activo)
{
    Observaciones->setEnabled(activo);
    for (QWidget* w : std::initializer_list<QWidget*>{lvEstadisticas, lvAcumulados, lvDocumentos, comTipDocumentos})
        w->setEnabled(activo);
}

void frmcajas::escribirExtra(dao::Recordset& rs)
{
    escribirNotas(rs);
}

QString frmcajas::avisoEliminar(const QVariant& clave)
{
    return AvisoCajaConDocumentos(DocumentosDeCaja(BaseDatosEmpresaAbierta, clave.toInt()));
}

void frmcajas::despuesDeLeer()
{
    limpiarCifras();
}

bool frmcajas::teclaExtra(QKeyEvent* evento)
{
    return teclaNotas(evento);
}

void frmcajas::campoAbandonado(int indice)
{
    // The opening balance is rewritten with the decimals of the main
    // currency; a text that changes so counts as a change of the till.
    if (indice != kSaldo)
        return;
    QLineEdit* saldo = campo(kSaldo);
    if (!saldo->text().isEmpty() && LeerNumeroRegional(saldo->text()))
        saldo->setText(FormatearValor(ConvertirTextoASingle(saldo->text()), MonedaPrincipal));
}

void frmcajas::despuesDeGuardarConIntro()
{
    tabFichero->setCurrentIndex(0);
    if (QLineEdit* ubicacion = campo(kUbicacion); ubicacion->isEnabled())
        ubicacion->setFocus();
}

void frmcajas::limpiarCifras()
{
    LimpiarEstadisticasCaja();
    LimpiarAcumuladosCaja();
    LimpiarDocumentosCaja();
}

void frmcajas::LimpiarEstadisticasCaja()
{
    if (!lvEstadisticas)
        return;
    lvEstadisticas->setRowCount(0);
    const bool periodo = chkFecha[1]->isChecked();
    DTPicker1[2]->setEnabled(periodo);
    DTPicker1[3]->setEnabled(periodo);
}

void frmcajas::LimpiarAcumuladosCaja()
{
    if (lvAcumulados)
        lvAcumulados->setRowCount(0);
}

void frmcajas::LimpiarDocumentosCaja()
{
    if (lvDocumentos)
        lvDocumentos->setRowCount(0);
}

void frmcajas::mostrarOtraMoneda()
{
    if (!MonedaDual)
        return;
    const QString t = campo(kSaldo)->text();
    etiEuro4->setText(t.isEmpty() ? QString() : ImporteEnOtraMoneda(ConvertirTextoASingle(t), MonedaPrincipal));
}

} // namespace brv
