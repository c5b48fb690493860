#include "sales/ventanas/frmFacturarCliente.h"

#include "core/CursorEspera.h"
#include "core/Dialogos.h"
#include "core/ModGlobales.h"
#include "core/ModUsuarios.h"
#include "core/modAyuda.h"
#include "core/modErrores.h"
#include "core/modFormatos.h"
#include "core/ventanas/ControlesComunes.h"
#include "printing/modImportes.h"
#include "ui/EscrituraDocumento.h"
#include "ui/RejillasAlbaranes.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace brv {

namespace {

void HabilitarBoton(QToolBar* barra, const char* clave, bool activo)
{
    if (auto* a = barra->findChild<QAction*>(QString::fromUtf8(clave)))
        a->setEnabled(activo);
}

} // namespace

frmFacturarCliente::frmFacturarCliente(QWidget* padre)
    : VentanaFacturarAlbaranes(QStringLiteral("frmFacturarCliente"), QStringLiteral("Facturar un cliente"), true, padre)
{
    construir();
    cargar();
    BarraEnReposo();
    Recalcular();
}

QToolBar* frmFacturarCliente::crearBarra()
{
    return CrearBarraFichero(
        this,
        {{"guardar", "Guardar", "Guardar (Ctrl+G)", "Guarda los datos del Factura de Venta actual en disco."},
         {"cancelar", "Cancelar", "Cancelar (Ctrl+C)", "Cancela el proceso de añadir o modificar un Factura de Venta"},
         {nullptr, nullptr, nullptr, nullptr},
         {"añadir", "Añadir", "Añadir (Ctrl+D)", "Permite añadir un Factura de Venta nuevo."},
         {nullptr, nullptr, nullptr, nullptr},
         {"ayuda", "Ayuda", "Ayuda (F1)", "Ayuda."},
         {"salir", "Salir", "Salir (Ctrl+S)", "Cierra esta ventana y vuelve al menu principal."}},
        [this](const QString& clave) {
            if (clave == QLatin1String("guardar"))
                CrearFactura();
            else if (clave == QLatin1String("cancelar"))
                CancelarFactura();
            else if (clave == QStringLiteral("añadir"))
                NuevaFactura();
            else if (clave == QLatin1String("ayuda"))
                MostrarAyuda(objectName());
            else if (clave == QLatin1String("salir"))
                SalirFormulario();
        });
}

void frmFacturarCliente::construirCentro(QVBoxLayout* centro)
{
    gridAlbaranesDisponibles = crearRejilla(QStringLiteral("gridAlbaranesDisponibles"));
    auto* fila = new QHBoxLayout;

    auto* disponibles = new QVBoxLayout;
    disponibles->addWidget(new QLabel(QStringLiteral("Albaranes Disponibles"), this));
    disponibles->addWidget(gridAlbaranesDisponibles, 1);
    auto* suma = new QHBoxLayout;
    etiImportes[1] = new QLabel(this);
    etiImportes[1]->setFrameShape(QFrame::StyledPanel);
    etiImportes[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etiImportes[1]->setMinimumWidth(110);
    suma->addStretch();
    suma->addWidget(new QLabel(QStringLiteral("Suma:"), this));
    suma->addWidget(etiImportes[1]);
    disponibles->addLayout(suma);
    fila->addLayout(disponibles, 1);

    auto* botones = new QVBoxLayout;
    btnAgregar = new QPushButton(QStringLiteral("Agregar  >"), this);
    btnAgregarTodos = new QPushButton(QStringLiteral("Agregar todos  >>"), this);
    btnQuitar = new QPushButton(QStringLiteral("<  Quitar"), this);
    btnQuitarTodos = new QPushButton(QStringLiteral("<<  Quitar todos"), this);
    botones->addStretch();
    for (QPushButton* b : {btnAgregar, btnAgregarTodos, btnQuitar, btnQuitarTodos}) {
        b->setMinimumHeight(32);
        botones->addWidget(b);
    }
    botones->addStretch();
    fila->addLayout(botones);

    auto* seleccionados = new QVBoxLayout;
    seleccionados->addWidget(new QLabel(QStringLiteral("Albaranes Seleccionados"), this));
    seleccionados->addWidget(gridAlbaranesSeleccionados, 1);
    chkArticulo = new QCheckBox(QStringLiteral("&Hacer una Factura por cada Artículo"), this);
    chkArticulo->setObjectName(QStringLiteral("chkArticulo"));
    seleccionados->addWidget(chkArticulo);
    fila->addLayout(seleccionados, 1);
    centro->addLayout(fila);

    connect(btnAgregar, &QPushButton::clicked, this, &frmFacturarCliente::on_btnAgregar_clicked);
    connect(btnAgregarTodos, &QPushButton::clicked, this, &frmFacturarCliente::on_btnAgregarTodos_clicked);
    connect(btnQuitar, &QPushButton::clicked, this, &frmFacturarCliente::on_btnQuitar_clicked);
    connect(btnQuitarTodos, &QPushButton::clicked, this, &frmFacturarCliente::on_btnQuitarTodos_clicked);
    for (QTableWidget* g : {gridAlbaranesDisponibles, gridAlbaranesSeleccionados})
        connect(g, &QTableWidget::currentCellChanged, this, [this] {
            ActualizarBotonAgregar();
            ActualizarBotonAgregarTodos();
            ActualizarBotonQuitar();
            ActualizarBotonQuitarTodos();
        });
}

void frmFacturarCliente::BarraEnReposo()
{
    for (QAction* a : toolFichero->actions())
        a->setEnabled(false);
    HabilitarBoton(toolFichero, "añadir", true);
    HabilitarBoton(toolFichero, "ayuda", true);
    HabilitarBoton(toolFichero, "salir", true);
}

void frmFacturarCliente::cargarAlbaranes(const std::vector<AlbaranPendiente>& albaranes)
{
    gridAlbaranesDisponibles->setRowCount(int(albaranes.size()));
    for (size_t i = 0; i < albaranes.size(); ++i)
        escribirFila(gridAlbaranesDisponibles, int(i), albaranes[i]);
    if (!albaranes.empty())
        gridAlbaranesDisponibles->setCurrentCell(0, 0);
    ActualizarBotonAgregar();
    ActualizarBotonAgregarTodos();
    ActualizarBotonQuitar();
    ActualizarBotonQuitarTodos();
    SumarAlbaranesDisponibles();
}

void frmFacturarCliente::vaciarRejillas()
{
    VentanaFacturarAlbaranes::vaciarRejillas();
    gridAlbaranesDisponibles->setRowCount(0);
    Recalcular();
}

void frmFacturarCliente::alModificar()
{
    HabilitarBoton(toolFichero, "guardar", true);
    HabilitarBoton(toolFichero, "cancelar", true);
}

void frmFacturarCliente::Recalcular()
{
    ActualizarBotonAgregar();
    ActualizarBotonAgregarTodos();
    ActualizarBotonQuitar();
    ActualizarBotonQuitarTodos();
    SumarAlbaranesDisponibles();
}

void frmFacturarCliente::ActualizarBotonAgregar()
{
    btnAgregar->setEnabled(gridAlbaranesDisponibles->currentRow() >= 0);
}

void frmFacturarCliente::ActualizarBotonAgregarTodos()
{
    btnAgregarTodos->setEnabled(gridAlbaranesDisponibles->currentRow() >= 0);
}

void frmFacturarCliente::ActualizarBotonQuitar()
{
    btnQuitar->setEnabled(gridAlbaranesSeleccionados->currentRow() >= 0);
}

void frmFacturarCliente::ActualizarBotonQuitarTodos()
{
    btnQuitarTodos->setEnabled(gridAlbaranesSeleccionados->currentRow() >= 0);
}

void frmFacturarCliente::SumarAlbaranesDisponibles()
{
    // Each note's total in the main currency, as the grid shows it.
    const AjustesImportes aj = AjustesImportesEmpresa();
    double suma = 0;
    for (int f = 0; f < gridAlbaranesDisponibles->rowCount(); ++f) {
        const QTableWidgetItem* total = gridAlbaranesDisponibles->item(f, 4);
        const QTableWidgetItem* numero = gridAlbaranesDisponibles->item(f, 0);
        if (total && numero)
            suma += EnMonedaPrincipal(aj, total->data(Qt::UserRole).toDouble(), numero->data(Qt::UserRole + 1).toInt()).valor;
    }
    etiImportes[1]->setText(FormatearValor(Redondear(suma, aj.decimalesMoneda(MonedaPrincipal)), MonedaPrincipal));
}

void frmFacturarCliente::Mover(QTableWidget* origen, QTableWidget* destino)
{
    MoverFilaRejilla(origen, destino);
    Recalcular();
    CalcularTotalesSeleccion();
}

void frmFacturarCliente::on_btnAgregar_clicked()
{
    Mover(gridAlbaranesDisponibles, gridAlbaranesSeleccionados);
}

void frmFacturarCliente::on_btnAgregarTodos_clicked()
{
    while (gridAlbaranesDisponibles->rowCount() > 0) {
        gridAlbaranesDisponibles->setCurrentCell(0, 0);
        on_btnAgregar_clicked();
    }
}

void frmFacturarCliente::on_btnQuitar_clicked()
{
    Mover(gridAlbaranesSeleccionados, gridAlbaranesDisponibles);
}

void frmFacturarCliente::on_btnQuitarTodos_clicked()
{
    while (gridAlbaranesSeleccionados->rowCount() > 0) {
        gridAlbaranesSeleccionados->setCurrentCell(0, 0);
        on_btnQuitar_clicked();
    }
}

void frmFacturarCliente::NuevaFactura()
{
    if (CreandoFactura)
        return;
    if (!ComprobarPermiso(UsuarioActual, QStringLiteral("C72"))) {
        Mensaje(TextoSinPermiso(UsuarioActual), Botones::Aceptar, Icono::Critico);
        return;
    }
    VentanaFacturarAlbaranes::NuevaFactura();
    if (!CreandoFactura)
        return;
    for (QAction* a : toolFichero->actions())
        a->setEnabled(true);
}

void frmFacturarCliente::CancelarFactura()
{
    VentanaFacturarAlbaranes::CancelarFactura();
    if (!CreandoFactura)
        BarraEnReposo();
}

bool frmFacturarCliente::CrearFactura()
{
    if (escribiendo_ || !ComprobarAntesDeCrear())
        return false;
    const qint32 numero = ConvertirTextoALong(bdCampo[0]->text());
    const CabeceraFacturaAlbaranes cabecera = Cabecera();
    const bool porArticulo = chkArticulo->checkState() != Qt::Unchecked;
    std::vector<FacturaEscrita> escritas;
    if (!Escribir([&] {
            dao::Database& bd = BaseDatosEmpresaAbierta;
            const AjustesImportes aj = AjustesImportesEmpresa();
            if (!porArticulo) {
                escritas.push_back(CrearFacturaDesdeAlbaranes(bd, aj, numero, cabecera, AlbaranesElegidos()));
                return;
            }
            // The number typed is only checked for being free; each invoice
            // takes the next free number.
            if (bd.PrimeraFila(QStringLiteral("SELECT [Numero] FROM [") + TextosDocumento[1]
                                   + QStringLiteral("] WHERE [Numero]=?"),
                               {numero}, [](const dao::FilaLeida&) {}))
                throw NumeroDocumentoOcupado();
            escritas = CrearFacturasPorArticulo(bd, aj, cabecera, AlbaranesElegidos());
        }))
        return false;
    TrasCrear(escritas, cabecera.cliente);
    BarraEnReposo();
    return true;
}

} // namespace brv
