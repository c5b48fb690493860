#include "purchases/ventanas/frmFacturarProveedor.h"

#include "core/CursorEspera.h"
#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/ModNumeracion.h"
#include "core/ModUsuarios.h"
#include "core/Reloj.h"
#include "core/modAyuda.h"
#include "core/modFormatos.h"
#include "core/ventanas/ControlesComunes.h"
#include "printing/modImportes.h"
#include "printing/modTotalesDocumento.h"
#include "schema/ClasesDocumento.h"
#include "ui/EscrituraDocumento.h"
#include "ui/RejillasAlbaranes.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace brv {

namespace {

const QString kAlbaranesDeCompra = QStringLiteral("Albaranes de Compra");

void HabilitarBoton(QToolBar* barra, const char* clave, bool activo)
{
    if (auto* a = barra->findChild<QAction*>(QString::fromUtf8(clave)))
        a->setEnabled(activo);
}

QLabel* Importe(QWidget* padre)
{
    auto* l = new QLabel(padre);
    l->setFrameShape(QFrame::StyledPanel);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    return l;
}

QString Dinero(const AjustesImportes& aj, double valor, int moneda)
{
    return FormatearValor(Redondear(valor, aj.decimalesMoneda(moneda)), moneda);
}

QTableWidget* Rejilla(QWidget* padre, const QString& nombre)
{
    auto* g = new QTableWidget(0, 3, padre);
    g->setObjectName(nombre);
    g->setHorizontalHeaderLabels({QStringLiteral("Número"), QStringLiteral("Fecha"), QStringLiteral("Total")});
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(32);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return g;
}

} // namespace

frmFacturarProveedor::frmFacturarProveedor(QWidget* padre)
    : QWidget(padre)
{
    setObjectName(QStringLiteral("frmFacturarProveedor"));
    setWindowTitle(QStringLiteral("Registrar Albaranes de un Proveedor"));
    construir();
    LimpiarFactura();
    HabilitarCampos(false);
    BarraEnReposo();
    CreandoFactura = false;
    ModificandoFactura = false;
    VentanaCargada = true;
}

void frmFacturarProveedor::construir()
{
    auto* raiz = new QVBoxLayout(this);
    toolFichero = CrearBarraFichero(
        this,
        {{"guardar", "Guardar", "Guardar (Ctrl+G)", "Registra la Factura de Compra actual en disco."},
         {"cancelar", "Cancelar", "Cancelar (Ctrl+C)", "Cancela el proceso de añadir una Factura de Compra"},
         {nullptr, nullptr, nullptr, nullptr},
         {"añadir", "Añadir", "Añadir (Ctrl+D)", "Permite añadir una Factura de Compra nueva."},
         {"ayuda", "Ayuda", "Ayuda (F1)", "Ayuda."},
         {"salir", "Salir", "Salir (Ctrl+S)", "Cierra esta ventana y vuelve al menu principal."}},
        [this](const QString& clave) {
            if (clave == QLatin1String("guardar"))
                RegistrarFactura();
            else if (clave == QLatin1String("cancelar"))
                CancelarFactura();
            else if (clave == QStringLiteral("añadir"))
                NuevaFactura();
            else if (clave == QLatin1String("ayuda"))
                MostrarAyuda(objectName());
            else if (clave == QLatin1String("salir"))
                SalirFactura();
        });
    raiz->addWidget(toolFichero);

    const auto campo = [this](int i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("bdCampo%1").arg(i));
        e->setMinimumHeight(32);
        bdCampo[i] = e;
        connect(e, &QLineEdit::textEdited, this, &frmFacturarProveedor::Modificado);
        return e;
    };
    const auto nombre = [this](int i) {
        auto* l = new QLabel(this);
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(220);
        etiNombre[i] = l;
        return l;
    };
    const auto conNombre = [this](QLineEdit* e, QLabel* l) {
        auto* h = new QHBoxLayout;
        e->setMaximumWidth(120);
        h->addWidget(e);
        h->addWidget(l, 1);
        return h;
    };

    tabFichero = new QTabWidget(this);
    auto* generales = new QWidget;
    auto* fg = new QFormLayout(generales);
    fg->addRow(QStringLiteral("Nº Factura:"), campo(0));
    fg->addRow(QStringLiteral("Fecha:"), campo(1));
    fg->addRow(QStringLiteral("Moneda:"), nombre(1));
    fg->addRow(QStringLiteral("Su Num. Factura:"), campo(3));
    fg->addRow(QStringLiteral("Proveedor:"), conNombre(campo(4), nombre(4)));
    txtObservaciones = new QPlainTextEdit(this);
    txtObservaciones->setObjectName(QStringLiteral("bdCampo5"));
    txtObservaciones->setMaximumHeight(52);
    connect(txtObservaciones, &QPlainTextEdit::textChanged, this, &frmFacturarProveedor::Modificado);
    fg->addRow(QStringLiteral("Observaciones:"), txtObservaciones);
    tabFichero->addTab(generales, QStringLiteral("Datos &Generales"));

    auto* comerciales = new QWidget;
    auto* fc = new QFormLayout(comerciales);
    fc->addRow(QStringLiteral("Forma de Pago:"), conNombre(campo(8), nombre(8)));
    comPortes = new QComboBox(this);
    comPortes->addItems({QStringLiteral("Debidos"), QStringLiteral("Pagados")});
    comPortes->setMinimumHeight(32);
    connect(comPortes, &QComboBox::activated, this, &frmFacturarProveedor::Modificado);
    fc->addRow(QStringLiteral("Portes:"), comPortes);
    fc->addRow(QStringLiteral("Transportista:"), campo(19));
    tabFichero->addTab(comerciales, QStringLiteral("Datos &Comerciales"));

    auto* pagos = new QWidget;
    auto* vp = new QVBoxLayout(pagos);
    lvPagos = new QTreeWidget(this);
    lvPagos->setObjectName(QStringLiteral("lvPagos"));
    lvPagos->setRootIsDecorated(false);
    lvPagos->setHeaderLabels({QStringLiteral("Nº"), QStringLiteral("Vencimiento"), QStringLiteral("Importe")});
    vp->addWidget(lvPagos, 1);
    auto* sumas = new QHBoxLayout;
    etiImportes[9] = Importe(this);
    etiImportes[10] = Importe(this);
    sumas->addStretch();
    sumas->addWidget(new QLabel(QStringLiteral("Suma:"), this));
    sumas->addWidget(etiImportes[9]);
    sumas->addWidget(new QLabel(QStringLiteral("Pte. Pago:"), this));
    sumas->addWidget(etiImportes[10]);
    vp->addLayout(sumas);
    tabFichero->addTab(pagos, QStringLiteral("&Pagos"));
    raiz->addWidget(tabFichero);

    gridAlbaranesDisponibles = Rejilla(this, QStringLiteral("gridAlbaranesDisponibles"));
    gridAlbaranesSeleccionados = Rejilla(this, QStringLiteral("gridAlbaranesSeleccionados"));
    auto* fila = new QHBoxLayout;
    auto* izq = new QVBoxLayout;
    izq->addWidget(new QLabel(QStringLiteral("Albaranes de Compra Disponibles"), this));
    izq->addWidget(gridAlbaranesDisponibles, 1);
    fila->addLayout(izq, 1);
    auto* botones = new QVBoxLayout;
    btnAgregar = new QPushButton(QStringLiteral("Agregar  >"), this);
    btnAgregarTodos = new QPushButton(QStringLiteral("Agregar todos  >>"), this);
    btnQuitar = new QPushButton(QStringLiteral("<  Quitar"), this);
    btnQuitarTodos = new QPushButton(QStringLiteral("<<  Quitar todos"), this);
    botones->addStretch();
    for (QPushButton* b : {btnAgregar, btnAgregarTodos, btnQuitar, btnQuitarTodos}) {
        b->setMinimumHeight(48);
        botones->addWidget(b);
    }
    botones->addStretch();
    fila->addLayout(botones);
    auto* der = new QVBoxLayout;
    der->addWidget(new QLabel(QStringLiteral("Albaranes de Compra Seleccionados"), this));
    der->addWidget(gridAlbaranesSeleccionados, 1);
    fila->addLayout(der, 1);
    raiz->addLayout(fila, 1);

    etiAviso = new QLabel(this);
    etiAviso->setStyleSheet(QStringLiteral("color: #b00000"));
    raiz->addWidget(etiAviso);
    auto* importes = new QHBoxLayout;
    const std::pair<int, const char*> cifras[] = {
        {0, "Base Imponible:"}, {1, "Importe IVA:"}, {2, "Importe RE:"}, {3, "Total:"}};
    importes->addStretch();
    for (const auto& [i, texto] : cifras) {
        importes->addWidget(new QLabel(QString::fromUtf8(texto), this));
        etiImportes[i] = Importe(this);
        importes->addWidget(etiImportes[i]);
    }
    raiz->addLayout(importes);

    connect(btnAgregar, &QPushButton::clicked, this, &frmFacturarProveedor::on_btnAgregar_clicked);
    connect(btnAgregarTodos, &QPushButton::clicked, this, &frmFacturarProveedor::on_btnAgregarTodos_clicked);
    connect(btnQuitar, &QPushButton::clicked, this, &frmFacturarProveedor::on_btnQuitar_clicked);
    connect(btnQuitarTodos, &QPushButton::clicked, this, &frmFacturarProveedor::on_btnQuitarTodos_clicked);
    for (QTableWidget* g : {gridAlbaranesDisponibles, gridAlbaranesSeleccionados})
        connect(g, &QTableWidget::currentCellChanged, this, &frmFacturarProveedor::ActualizarBotones);
    connect(bdCampo[4], &QLineEdit::editingFinished, this, &frmFacturarProveedor::ComprobarProveedor);
    connect(bdCampo[8], &QLineEdit::editingFinished, this, &frmFacturarProveedor::ComprobarFormaPago);
    connect(bdCampo[1], &QLineEdit::editingFinished, this, &frmFacturarProveedor::CalcularTotalesSeleccion);
    ActualizarBotones();
}

void frmFacturarProveedor::Modificado()
{
    if (!CreandoFactura)
        ModificandoFactura = true;
}

void frmFacturarProveedor::HabilitarCampos(bool activo)
{
    for (QAction* a : toolFichero->actions())
        a->setEnabled(activo);
    for (auto& [i, e] : bdCampo)
        e->setEnabled(activo);
    for (auto& [i, l] : etiNombre)
        l->setEnabled(activo);
    txtObservaciones->setEnabled(activo);
    comPortes->setEnabled(activo);
    lvPagos->setEnabled(activo);
}

void frmFacturarProveedor::BarraEnReposo()
{
    for (QAction* a : toolFichero->actions())
        a->setEnabled(false);
    HabilitarBoton(toolFichero, "añadir", true);
    HabilitarBoton(toolFichero, "ayuda", true);
    HabilitarBoton(toolFichero, "salir", true);
}

void frmFacturarProveedor::LimpiarFactura()
{
    for (auto& [i, e] : bdCampo)
        e->clear();
    txtObservaciones->clear();
    for (auto& [i, l] : etiNombre)
        l->clear();
    comPortes->setCurrentIndex(0);
    lvPagos->clear();
    for (auto& [i, l] : etiImportes)
        l->clear();
    etiAviso->clear();
    gridAlbaranesDisponibles->setRowCount(0);
    gridAlbaranesSeleccionados->setRowCount(0);
    proveedorCargado_ = 0;
    totales_ = {};
    pagos_ = {};
    ActualizarBotones();
}

void frmFacturarProveedor::NuevaFactura()
{
    if (CreandoFactura)
        return;
    if (!ComprobarPermiso(UsuarioActual, QStringLiteral("C82"))) {
        Mensaje(TextoSinPermiso(UsuarioActual), Botones::Aceptar, Icono::Critico);
        return;
    }
    try {
        const QString numero = SiguienteNumeroDocumento(CabeceraDocumento(NombreDocumento), 0);
        HabilitarCampos(true);
        LimpiarFactura();
        CreandoFactura = true;
        bdCampo[0]->setText(numero);
    } catch (const std::exception& e) {
        Mensaje(QString::fromStdString(e.what()), Botones::Aceptar, Icono::Critico);
        return;
    }
    bdCampo[1]->setText(FormatearValor(Hoy()));
    etiNombre[1]->setText(MonedaPrincipal == 1 ? TextoMonedaSecundaria() : TextoMonedaPrincipal());
    tabFichero->setCurrentIndex(0);
    bdCampo[0]->setFocus();
}

void frmFacturarProveedor::CancelarFactura()
{
    if (CreandoFactura) {
        LimpiarFactura();
        HabilitarCampos(false);
        CreandoFactura = false;
        BarraEnReposo();
    }
    ModificandoFactura = false;
}

void frmFacturarProveedor::SalirFactura()
{
    cerrando_ = true;
    if (CreandoFactura || ModificandoFactura) {
        const Respuesta r = Mensaje(QStringLiteral("La Factura de Compra actual ha sufrido modificaciones. ¿Desea guardar los cambios?"),
                                    Botones::SiNoCancelar, Icono::Pregunta, windowTitle());
        if (r == Respuesta::Cancelar || (r == Respuesta::Si && !RegistrarFactura())) {
            cerrando_ = false;
            return;
        }
        CancelarFactura();
    }
    close();
    cerrando_ = false;
}

void frmFacturarProveedor::closeEvent(QCloseEvent* evento)
{
    // The close box never drops a prepared invoice unasked.
    if (!cerrando_ && (CreandoFactura || ModificandoFactura)) {
        evento->ignore();
        SalirFactura();
        return;
    }
    QWidget::closeEvent(evento);
}

QString frmFacturarProveedor::NombreDe(const QString& sql, qint32 codigo)
{
    QString r;
    BaseDatosEmpresaAbierta.PrimeraFila(sql, {codigo}, [&r](const dao::FilaLeida& f) { r = FormatearValor(f.value(0)); });
    return r;
}

void frmFacturarProveedor::ComprobarProveedor()
{
    if (!CreandoFactura)
        return;
    const qint32 proveedor = ConvertirTextoALong(bdCampo[4]->text());
    if (proveedor == proveedorCargado_)
        return;
    // Another supplier's notes never join the chosen ones: changing the
    // supplier with notes chosen asks first.
    if (gridAlbaranesSeleccionados->rowCount() > 0
        && !PreguntaSiNo(QStringLiteral("Se quitarán los albaranes seleccionados del proveedor anterior. ¿Desea continuar?"))) {
        bdCampo[4]->setText(QString::number(proveedorCargado_));
        return;
    }
    std::vector<std::tuple<qint32, QVariant, int, double>> notas;
    QString razon;
    try {
        razon = NombreDe(QStringLiteral("SELECT [Razon Social] FROM [Proveedores] WHERE [Codigo]=?"), proveedor);
        if (proveedor != 0 && razon.isEmpty() && !BaseDatosEmpresaAbierta.PrimeraFila(
                QStringLiteral("SELECT [Codigo] FROM [Proveedores] WHERE [Codigo]=?"), {proveedor},
                [](const dao::FilaLeida&) {})) {
            Mensaje(QStringLiteral("El proveedor %1 no existe.").arg(proveedor), Botones::Aceptar, Icono::Exclamacion);
            bdCampo[4]->setFocus();
            return;
        }
        SeleccionDocumentos s{QStringLiteral("M.[Proveedor]=? AND ") + CondicionSinFacturar(LadoFacturacionCompras()),
                              {proveedor},
                              {QStringLiteral("Fecha")}};
        CalcularTotalesDocumentos(BaseDatosEmpresaAbierta, kAlbaranesDeCompra, AjustesImportesEmpresa(), s,
                                  [&notas](const TotalesSeleccionado& t) {
                                      notas.emplace_back(t.numero, t.columna(0), t.totales.moneda_documento,
                                                         t.totales.imp_total);
                                  });
    } catch (const std::exception& e) {
        // A failed read is told and loads nothing.
        Mensaje(QString::fromStdString(e.what()), Botones::Aceptar, Icono::Critico);
        return;
    }
    std::sort(notas.begin(), notas.end(),
              [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    proveedorCargado_ = proveedor;
    etiNombre[4]->setText(razon);
    gridAlbaranesSeleccionados->setRowCount(0);
    gridAlbaranesDisponibles->setRowCount(int(notas.size()));
    const AjustesImportes aj = AjustesImportesEmpresa();
    for (int f = 0; f < int(notas.size()); ++f) {
        const auto& [numero, fecha, moneda, total] = notas[size_t(f)];
        auto* n = new QTableWidgetItem(QString::number(numero));
        n->setData(Qt::UserRole, numero);
        gridAlbaranesDisponibles->setItem(f, 0, n);
        gridAlbaranesDisponibles->setItem(f, 1, new QTableWidgetItem(FormatearValor(fecha)));
        auto* t = new QTableWidgetItem(Dinero(aj, total, moneda));
        t->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        gridAlbaranesDisponibles->setItem(f, 2, t);
    }
    if (!notas.empty())
        gridAlbaranesDisponibles->setCurrentCell(0, 0);
    if (bdCampo[8]->text().isEmpty()) {
        QString forma;
        BaseDatosEmpresaAbierta.PrimeraFila(QStringLiteral("SELECT [Forma de Pago] FROM [Proveedores] WHERE [Codigo]=?"),
                                            {proveedor}, [&forma](const dao::FilaLeida& f) { forma = FormatearValor(f.value(0)); });
        if (forma != QLatin1String("0"))
            bdCampo[8]->setText(forma);
        ComprobarFormaPago();
    }
    ActualizarBotones();
    CalcularTotalesSeleccion();
}

void frmFacturarProveedor::ComprobarFormaPago()
{
    const qint32 forma = ConvertirTextoALong(bdCampo[8]->text());
    try {
        etiNombre[8]->setText(forma ? NombreDe(QStringLiteral("SELECT [Nombre] FROM [Formas de Pago] WHERE [Codigo]=?"), forma)
                                    : QString());
    } catch (const std::exception& e) {
        Mensaje(QString::fromStdString(e.what()), Botones::Aceptar, Icono::Critico);
    }
    CalcularTotalesSeleccion();
}

void frmFacturarProveedor::ActualizarBotones()
{
    const bool hayDisponible = gridAlbaranesDisponibles->rowCount() > 0;
    const bool hayElegido = gridAlbaranesSeleccionados->rowCount() > 0;
    btnAgregar->setEnabled(hayDisponible && gridAlbaranesDisponibles->currentRow() >= 0);
    btnAgregarTodos->setEnabled(hayDisponible);
    btnQuitar->setEnabled(hayElegido && gridAlbaranesSeleccionados->currentRow() >= 0);
    btnQuitarTodos->setEnabled(hayElegido);
}

void frmFacturarProveedor::Mover(QTableWidget* origen, QTableWidget* destino)
{
    MoverFilaRejilla(origen, destino);
    ActualizarBotones();
    CalcularTotalesSeleccion();
}

void frmFacturarProveedor::on_btnAgregar_clicked()
{
    Mover(gridAlbaranesDisponibles, gridAlbaranesSeleccionados);
}

void frmFacturarProveedor::on_btnAgregarTodos_clicked()
{
    while (gridAlbaranesDisponibles->rowCount() > 0) {
        gridAlbaranesDisponibles->setCurrentCell(0, 0);
        on_btnAgregar_clicked();
    }
}

void frmFacturarProveedor::on_btnQuitar_clicked()
{
    Mover(gridAlbaranesSeleccionados, gridAlbaranesDisponibles);
}

void frmFacturarProveedor::on_btnQuitarTodos_clicked()
{
    while (gridAlbaranesSeleccionados->rowCount() > 0) {
        gridAlbaranesSeleccionados->setCurrentCell(0, 0);
        on_btnQuitar_clicked();
    }
}

std::vector<qint32> frmFacturarProveedor::AlbaranesElegidos() const
{
    std::vector<qint32> r;
    for (int f = 0; f < gridAlbaranesSeleccionados->rowCount(); ++f)
        r.push_back(gridAlbaranesSeleccionados->item(f, 0)->data(Qt::UserRole).toInt());
    return r;
}

CabeceraFacturaProveedor frmFacturarProveedor::Cabecera() const
{
    CabeceraFacturaProveedor c;
    c.fecha = ConvertirTextoAFecha(bdCampo.at(1)->text()).date();
    c.proveedor = ConvertirTextoALong(bdCampo.at(4)->text());
    c.suFactura = bdCampo.at(3)->text();
    c.observaciones = txtObservaciones->toPlainText();
    c.formaPago = ConvertirTextoALong(bdCampo.at(8)->text());
    c.transportista = bdCampo.at(19)->text();
    c.tipoPortes = comPortes->currentIndex() == 1 ? QStringLiteral("P") : QStringLiteral("D");
    return c;
}

void frmFacturarProveedor::CalcularTotalesSeleccion()
{
    for (auto& [i, l] : etiImportes)
        l->clear();
    lvPagos->clear();
    etiAviso->clear();
    totales_ = {};
    pagos_ = {};
    const std::vector<qint32> elegidos = AlbaranesElegidos();
    if (elegidos.empty())
        return;
    const AjustesImportes aj = AjustesImportesEmpresa();
    try {
        totales_ = CalcularTotalesSeleccionCompra(BaseDatosEmpresaAbierta, aj, elegidos);
        if (!totales_.rechazo.isEmpty()) {
            etiAviso->setText(totales_.rechazo);
            return;
        }
        const int m = totales_.moneda;
        etiImportes[0]->setText(Dinero(aj, totales_.totales.imp_baseim, m));
        etiImportes[1]->setText(Dinero(aj, totales_.totales.imp_iva, m));
        etiImportes[2]->setText(Dinero(aj, totales_.totales.imp_re, m));
        etiImportes[3]->setText(Dinero(aj, totales_.totales.imp_total, m));
        const CabeceraFacturaProveedor c = Cabecera();
        if (!c.fecha.isValid())
            return;
        pagos_ = PagosFacturaCompra(BaseDatosEmpresaAbierta, aj, c, totales_.totales);
    } catch (const std::exception& e) {
        Mensaje(QString::fromStdString(e.what()), Botones::Aceptar, Icono::Critico);
        return;
    }
    if (pagos_.rechazado()) {
        etiAviso->setText(pagos_.motivo);
        return;
    }
    double suma = 0;
    for (const PlazoRecibo& p : pagos_.plazos) {
        auto* item = new QTreeWidgetItem(lvPagos);
        item->setText(0, QString::number(p.orden));
        item->setText(1, FormatearValor(p.vencimiento));
        item->setText(2, Dinero(aj, p.importe, MonedaPrincipal));
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        suma += p.importe;
    }
    const double total = ImporteAMonedaPrincipal(aj, totales_.totales.imp_total, totales_.moneda);
    etiImportes[9]->setText(Dinero(aj, suma, MonedaPrincipal));
    etiImportes[10]->setText(Dinero(aj, pagos_.plazos.empty() ? total : total - suma, MonedaPrincipal));
}

bool frmFacturarProveedor::RegistrarFactura()
{
    if (!CreandoFactura)
        return false;
    const CabeceraFacturaProveedor c = Cabecera();
    const auto rechazar = [this](const QString& texto, QWidget* foco) {
        Mensaje(texto, Botones::Aceptar, Icono::Exclamacion);
        if (foco)
            foco->setFocus();
        return false;
    };
    if (!c.fecha.isValid())
        return rechazar(QStringLiteral("La fecha de la factura no es válida."), bdCampo[1]);
    if (c.proveedor == 0)
        return rechazar(QStringLiteral("Debe indicar el proveedor."), bdCampo[4]);
    const qint32 numero = ConvertirTextoALong(bdCampo[0]->text());
    FacturaCompraEscrita escrita;
    try {
        CursorEspera espera;
        escrita = EscribirFacturaCompra(BaseDatosEmpresaAbierta, AjustesImportesEmpresa(), numero, c,
                                        AlbaranesElegidos(), {CodigoCajaPagos, EstadoInicialRecibos});
    } catch (const NumeroDocumentoOcupado& e) {
        bdCampo[0]->setText(SiguienteNumeroDocumento(CabeceraDocumento(NombreDocumento), 0));
        return rechazar(e.descripcion(), bdCampo[0]);
    } catch (const EscrituraRechazada& e) {
        return rechazar(e.descripcion(), nullptr);
    } catch (const std::exception& e) {
        Mensaje(QString::fromStdString(e.what()), Botones::Aceptar, Icono::Critico);
        return false;
    }
    // Told after the commit.
    Mensaje(TextoFacturaCompraCreada(escrita.numero));
    CreandoFactura = true;
    CancelarFactura();
    return true;
}

} // namespace brv
