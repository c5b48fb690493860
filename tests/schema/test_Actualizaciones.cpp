#include "BaseEmpresa.h"
#include "apoyo/PlanConsulta.h"

#include "core/ClavesInstalacion.h"
#include "core/Contrasenas.h"
#include "core/DialogosComunes.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "core/Rutas.h"
#include "platform/dao/Interno.h"
#include "schema/Esquema.h"
#include "schema/HerramientasPasos.h"
#include "schema/Pasos.h"
#include "schema/modActualizaciones.h"

#include <QFile>

#include <sqlite3.h>

#include <algorithm>

using namespace brv;
using namespace brv::esquema;

namespace {

const QStringList todosLosPasos = [] {
    QStringList l = {"CamposFace", "comprueba_campos", "comprueba_alias", "comprueba_campos3", "comprueba_campos4",
                     "comprueba_campos6", "comprueba_campos7", "ControlAcceso", "comprueba_contra2", "CamposTbai",
                     "qrPerso", "qrPerso2", "CamposTbaiFinal", "crearAplazados", "compruebaHistoricoTbai",
                     "HistoricoDocumentos", "comprueba_AmpliaRef", "comprueba_CamposTbaiDatos",
                     "CamposTbaiFinalFactura", "CamposNumeroTBAI", "codigosBarras", "historicoLogDb",
                     "comprueba_LAF1", "comprueba_compuestoNue", "compruLogUser", "IndicesCaja",
                     "ampliaBarrasArticulos", "crearFabricaciones", "camposPropinaTickets",
                     "crearOfertasDescuentos", "crearArticulosPorFamilias", "cifrarCodigosFichaje",
                     "indicesEmpleados", "vaciarContraEmpleados", "ticketsFacturadoVacio",
                     "camposSegundaImpresora", "crearRegistrosTbai", "formaCobroRecibos",
                     "claseFacturaEfectos", "camposRecibosPagos", "cierreTickets",
                     "agendaHuecoUnico", "indicesZonas", "indicesRepresentantes", "campoSuPedido", "indicesCierres",
                     "campoSuNota", "claseFacturaPagos", "indicesTicketsCliente",
                     "indicesTicketsPuesto", "indicesTicketsClienteCifras", "remesasBancarias",
                     "camposRectificativasTbai"};
    l.sort();
    return l;
}();

QString leerLog()
{
    QFile f(RutaEnDatos("LOG"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
}

} // namespace

class Actualizaciones : public pruebas::BaseEmpresa {
protected:
    void SetUp() override
    {
        BaseEmpresa::SetUp();
        FijarReloj(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    }
    void TearDown() override
    {
        FijarReloj({});
        BaseEmpresa::TearDown();
    }
    void rellenarEmpresaAntigua()
    {
        crearEmpresaAntigua();
        ejecutar("INSERT INTO [Datos Empresa] ([Nombre]) VALUES ('Salón Prueba')");
        for (int codigo : {3, 7, 12})
            ejecutar(QString("INSERT INTO [Familias] ([Codigo],[Descripcion]) VALUES (%1,'F%1')").arg(codigo));
        ejecutar("INSERT INTO [Articulos] ([Referencia],[Descripcion]) VALUES ('A1','Champú')");
        ejecutar("INSERT INTO [Clientes] ([Codigo],[Nombre],[Entidad],[Sucursal],[DC],[Cuenta]) "
                 "VALUES (1,'Ana','2100','0418','45','0200051332')");
        ejecutar("INSERT INTO [Clientes] ([Codigo],[Nombre]) VALUES (2,'Sin cuenta')");
        ejecutar("INSERT INTO [Clientes] ([Codigo],[Nombre],[Entidad]) VALUES (3,'Banco raro','9999')");
        ejecutar("INSERT INTO [Empleados] ([Codigo],[Nombre]) VALUES (1,'Eva')");
        ejecutar("INSERT INTO [Recibos de Clientes] ([Numero]) VALUES (1)");
        ejecutar("INSERT INTO [Gastos] ([Numero],[Importe]) VALUES (4, 10)");
        ejecutar("INSERT INTO [Campos Impresion Documentos] ([Formato],[Seccion],[Campo],[Texto],[Posicion X]) "
                 "VALUES (1,'Pie','Fijo','Gracias por su visita',100)");
        ejecutar("INSERT INTO [Formatos Impresion Documentos] ([Codigo],[Nombre],[Fichero]) "
                 "VALUES (1,'Ticket','Tickets de Venta')");
    }
};

TEST_F(Actualizaciones, AnIbanPrefixWithoutItsCountryIsLeftEmptyAndLogged)
{
    // With the country box cancelled the check reads as two digits alone,
    // which a later reader would take for a prefix: the row stays empty.
    rellenarEmpresaAntigua();
    // Asked again at each table with rows while the answer is empty: Clientes,
    // Empleados and Recibos de Clientes; the empty tables ask nothing.
    for (int tabla = 0; tabla < 3; ++tabla)
        dialogos().responder(Respuesta::Cancelar);
    ActualizarEstructuraBaseDatos();

    const QVariantList iban = columna("Clientes", "IBAN", "Codigo");
    ASSERT_EQ(iban.size(), 3);
    EXPECT_EQ(iban[0].toString(), "");  // 21000418450200051332 without a country
    EXPECT_EQ(iban[1].toString(), "");  // no account at all
    EXPECT_EQ(iban[2].toString(), "");  // "9999" without a country
    const QString log = leerLog();
    EXPECT_TRUE(log.contains("IBAN sin calcular, queda vacío: Clientes cuenta terminada en 1332")) << log.toStdString();
}

TEST_F(Actualizaciones, TheRecordAnswersByNameWhateverTheLetterCase)
{
    EXPECT_FALSE(ControlarActualizacion("comprueba_campos", true));
    EXPECT_TRUE(ControlarActualizacion("comprueba_campos", false));
    EXPECT_TRUE(ControlarActualizacion("comprueba_campos", true));
    EXPECT_TRUE(ControlarActualizacion("COMPRUEBA_CAMPOS", true));
    EXPECT_FALSE(ControlarActualizacion("comprueba_campos3", true));
    dao::Recordset rs = bd_.OpenRecordset("SELECT * FROM actualizaciones");
    EXPECT_EQ(rs("Fecha").toDateTime().date(), QDate(2024, 3, 5));
    rs.Close();
}

TEST_F(Actualizaciones, TheGuardRowStopsTheWholeRun)
{
    crearEmpresaAntigua();
    ControlarActualizacion(kPasosCompletos, false);
    const QString antes = foto();
    ActualizarEstructuraBaseDatos();
    EXPECT_EQ(foto(), antes);
    EXPECT_TRUE(dialogos().preguntas().empty());
}

// A company completed by an earlier version carries the earlier guard row:
// the steps added since still run, and then the present guard is recorded.
TEST_F(Actualizaciones, AGuardRowOfAnEarlierVersionLetsTheNewStepsRun)
{
    crearEmpresaAntigua();
    ActualizarEstructuraBaseDatos();
    ejecutar("DELETE FROM actualizaciones WHERE [Numero Actualizacion] IN ('IndicesCaja', 'ampliaBarrasArticulos', '" + kPasosCompletos + "')");
    ControlarActualizacion("compruebLogUser", false);

    ActualizarEstructuraBaseDatos();
    EXPECT_TRUE(ControlarActualizacion("IndicesCaja", true));
    EXPECT_TRUE(ControlarActualizacion("ampliaBarrasArticulos", true));
    EXPECT_TRUE(ControlarActualizacion(kPasosCompletos, true));
    EXPECT_TRUE(dialogos().preguntas().empty());
}

// The guard row carries the newest step's name: a version that adds a step
// and keeps the former guard would leave every company upgraded before
// without it (a sale invoiced there then fails on the missing column).
TEST_F(Actualizaciones, TheGuardRowIsNamedAfterTheNewestStep)
{
    crearEmpresaAntigua();
    ActualizarEstructuraBaseDatos();
    QStringList enOrden;
    dao::Recordset rs = bd_.OpenRecordset("SELECT [Numero Actualizacion] FROM actualizaciones ORDER BY rowid");
    for (; !rs.Eof(); rs.MoveNext())
        enOrden << rs.value(0).toString();
    rs.Close();
    ASSERT_GE(enOrden.size(), 2);
    ASSERT_EQ(enOrden.last(), kPasosCompletos);
    const QString ultimo = enOrden.at(enOrden.size() - 2);
    EXPECT_TRUE(kPasosCompletos.contains(ultimo, Qt::CaseInsensitive))
        << ultimo.toStdString() << " " << kPasosCompletos.toStdString();
}

TEST_F(Actualizaciones, AnOldCompanyGetsEveryStepOnceAndASecondRunChangesNothing)
{
    rellenarEmpresaAntigua();
    dialogos().responderTexto("es");
    ActualizarEstructuraBaseDatos();

    QStringList conMarca = todosLosPasos + QStringList{kPasosCompletos};
    conMarca.sort();
    EXPECT_EQ(registrados(), conMarca) << leerLog().toStdString();
    ASSERT_EQ(dialogos().preguntas().size(), 1u) << dialogos().textos().join("\n").toStdString();
    EXPECT_EQ(dialogos().preguntas()[0].texto, "Codigo Del pais España = ES");
    EXPECT_EQ(dialogos().preguntas()[0].titulo, "Calculo IBAN");
    EXPECT_EQ(dialogos().preguntas()[0].valorInicial, "ES");

    // Columns each step promises: table, column, type, size (0: not compared).
    struct Columna { const char* tabla; const char* columna; int tipo; int tamano; };
    const Columna columnas[] = {
        {"Cabecera Facturas de Venta", "ExpedienteFace", dao::dbText, 200},
        {"Cabecera Facturas de Venta", "EntidadPublica", dao::dbText, 1},
        {"Cabecera Facturas de Venta", "Organoproponente", dao::dbText, 200},
        {"ORGANISMOS", "CountryCode", dao::dbText, 200},
        {"Familias", "Descripcion Centrada", dao::dbBoolean, 0},
        {"Clientes", "Publicidad", dao::dbBoolean, 0},
        {"Puestos", "Archivo Imagen Ocupado", dao::dbText, 100},
        {"Articulos", "Descripcion Centrada", dao::dbBoolean, 0},
        {"Anotaciones", "Descripcion", dao::dbText, 250},
        {"Familias", "Tamaño", dao::dbInteger, 0},
        {"Familias", "Fuente", dao::dbText, 30},
        {"Familias", "Color Fondo 2", dao::dbLong, 0},
        {"Articulos", "Color Fondo", dao::dbLong, 0},
        {"Articulos", "Negrita", dao::dbBoolean, 0},
        {"Campos Impresion Documentos", "Texto", dao::dbText, 255},
        {"Cabecera Facturas de Venta", "Notas", dao::dbText, 250},
        {"Cabecera Notas de Venta", "Notas", dao::dbText, 250},
        {"Cabecera Notas de Venta", "Cierre Caja", dao::dbBoolean, 0},
        {"Formatos Impresion Documentos", "Fichero", dao::dbText, 250},
        {"Empleados", "Contra", dao::dbText, 4},
        {"Cobros de Notas de Venta", "Facturado", dao::dbBoolean, 0},
        {"Familias", "Orden", dao::dbLong, 0},
        {"SMS", "Texto", dao::dbMemo, 0},
        {"Turnos", "Fecha", dao::dbDate, 0},
        {"Empleados a Turnos", "Turno", dao::dbLong, 0},
        {"Datos Empresa", "Importe minimo Fac Simpl", dao::dbLong, 0},
        {"Histórico Cierres Caja", "N Tickets Incluidos Tarjeta", dao::dbText, 50},
        {"Lineas Tickets de Venta", "id_invitacion", dao::dbText, 50},
        {"Gastos", "Historico", dao::dbLong, 0},
        {"Pagos de Notas de Compra", "Historico", dao::dbLong, 0},
        {"Lineas Facturas Rectificativas de Venta", "Empleado", dao::dbLong, 0},
        {"Lineas Facturas Rectificativas de Compra", "Numero Serie", dao::dbText, 30},
        {"Cabecera Facturas Rectificativas de Compra", "Actualizar Precio Venta", dao::dbBoolean, 0},
        {"Clientes", "IBAN", dao::dbText, 4},
        {"Pagos a Representantes", "IBAN", dao::dbText, 4},
        {"BIC", "Nombre", dao::dbText, 40},
        {"Clientes", "BIC", dao::dbText, 11},
        {"Proveedores", "BIC", dao::dbText, 11},
        {"Clientes", "FechaFirma", dao::dbDate, 0},
        {"MotivoSalidas", "Motivo", dao::dbText, 255},
        {"ControlPersonal", "Observaciones", dao::dbText, 255},
        {"Empleados", "Contrados", dao::dbText, kAnchoCodigoFichaje}, // added at 10, then widened for the one-way form
        {"Cabecera Tickets de Venta", "SignatureValueFirmaFacturaAnterior", dao::dbText, 250},
        {"Cabecera Facturas de Venta", "FechaExpedicionFacturaAnterior", dao::dbText, 10},
        {"tbai", "ClaveRegimenIvaOpTrascendencia", dao::dbText, 2},
        {"cadena", "SignatureValueFirmaFacturaAnterior", dao::dbText, 240},
        {"Formatos Impresion Documentos", "urlQr", dao::dbBoolean, 0},
        {"Formatos Impresion Documentos", "urlQrmargen", dao::dbSingle, 0},
        {"Cabecera Tickets de Venta", "QrContenido", dao::dbText, 250},
        {"Aplazados_Cabecera", "EntregaCuenta", dao::dbSingle, 0},
        {"Aplazados_Lineas", "BeneficioVenta", dao::dbSingle, 0},
        {"Historico_tbai", "Respuesta", dao::dbMemo, 0},
        {"Historico_Cabecera", "RazonSocial", dao::dbText, 80},
        {"Historico_Lineas", "Descripcion", dao::dbText, 250},
        {"Articulos", "Referencia", dao::dbText, 25},
        {"Lineas Tickets de Venta", "Articulo", dao::dbText, 25},
        {"Lineas Facturas de Venta", "Articulo", dao::dbText, 25},
        {"Datos Empresa", "1apellido", dao::dbText, 100},
        {"Cabecera Facturas de Venta", "QrLabel", dao::dbText, 250},
        {"Cabecera Facturas de Venta", "NumFacturaTBAI", dao::dbLong, 0},
        {"Articulos por Codigos de Barras", "Codigo Barras", dao::dbText, 25},
        {"Articulos por Codigos de Barras", "Articulo", dao::dbText, 25},
        {"Articulos por Codigos de Barras", "Descripcion", dao::dbText, 60},
        {"Logusuarios", "Descripcion", dao::dbText, 250},
        {"Logusuarios", "Total", dao::dbDouble, 0},
        {"Cabecera Tickets de Venta", "SerieE", dao::dbText, 6},
        {"Cabecera Facturas de Venta", "NumeroE", dao::dbLong, 0},
        {"Cabecera Facturas de Venta", "Emitida", dao::dbBoolean, 0},
        {"SeriesFacturacion", "Predeterminada", dao::dbBoolean, 0},
        {"Cabecera Tickets de Venta", "Emitida", dao::dbBoolean, 0},
        {"Articulos", "ActualizarPrecioPorArticulo", dao::dbBoolean, 0},
        {"LogControlModificaciones", "Observaciones", dao::dbMemo, 0},
        {"Lineas Tickets de Venta", "Impreso2", dao::dbBoolean, 0},
        {"Lineas Tickets de Venta", "CantidadImpresa2", dao::dbSingle, 0},
        {"Recibos de Clientes", "Forma de Cobro", dao::dbText, 10},
        {"Recibos de Clientes", "Pais Banco", dao::dbText, 25},
        {"Pagos a Representantes", "Observaciones", dao::dbMemo, 0},
        {"Pagos a Empleados", "Parte Trabajo", dao::dbLong, 0},
        {"Cabecera Facturas Rectificativas de Venta", "SerieE", dao::dbText, 6},
        {"Cabecera Facturas Rectificativas de Venta", "NumeroE", dao::dbLong, 0},
        {"Cabecera Facturas Rectificativas de Venta", "Factura Rectificada", dao::dbLong, 0},
        {"Cabecera Facturas Rectificativas de Venta", "Fecha Factura Rectificada", dao::dbDate, 0},
        {"Cabecera Facturas Rectificativas de Venta", "Motivo Rectificacion", dao::dbText, 2},
        {"Cabecera Facturas Rectificativas de Venta", "QrLabel", dao::dbText, 250},
        {"Cabecera Facturas Rectificativas de Venta", "SignatureValueFirmaFacturaAnterior", dao::dbText, 250},
        {"SeriesFacturacion", "Documento", dao::dbText, 40},
        {"RegistrosTbai", "Clase", dao::dbText, 40},
        {"Historico_tbai", "Clase", dao::dbText, 40},
    };
    for (const Columna& c : columnas) {
        SCOPED_TRACE(std::string(c.tabla) + "." + c.columna);
        const dao::Field f = campo(c.tabla, c.columna);
        EXPECT_EQ(f.Type, c.tipo);
        if (c.tamano) {
            EXPECT_EQ(f.Size, c.tamano);
        }
    }

    // Rows that existed before the upgrade get the values the steps give them.
    EXPECT_EQ(columna("Familias", "Orden", "Codigo"), QVariantList({3, 7, 12}));
    EXPECT_EQ(columna("Familias", "Fuente", "Codigo"), QVariantList({"Arial", "Arial", "Arial"}));
    EXPECT_EQ(columna("Familias", "Tamaño", "Codigo").value(0).toInt(), 9);
    EXPECT_EQ(columna("Articulos", "Color Fondo", "Referencia").value(0).toLongLong(), -2147483633LL);
    EXPECT_EQ(columna("Empleados", "Contra", "Codigo"), QVariantList({QVariant()})); // no code in the clear
    EXPECT_EQ(columna("Recibos de Clientes", "Historico", "Numero"), QVariantList({-1}));
    EXPECT_EQ(columna("Gastos", "Historico", "Numero"), QVariantList({-1}));
    EXPECT_EQ(columna("Datos Empresa", "Importe minimo Fac Simpl", "Nombre"), QVariantList({400}));
    EXPECT_EQ(columna("Datos Empresa", "Importe minimo Fac", "Nombre"), QVariantList({3000}));
    EXPECT_EQ(columna("Campos Impresion Documentos", "Texto", "Id"), QVariantList({"Gracias por su visita"}));
    EXPECT_EQ(columna("Campos Impresion Documentos", "Posicion X", "Id"), QVariantList({100}));
    EXPECT_EQ(columna("Formatos Impresion Documentos", "Fichero", "Codigo"), QVariantList({"Tickets de Venta"}));
    EXPECT_EQ(columna("Clientes", "IBAN", "Codigo").mid(0, 2), QVariantList({"ES91", ""}));
    EXPECT_EQ(columna("Clientes", "BIC", "Codigo").value(0).toString(), "CAIXESBBXXX");
    EXPECT_TRUE(columna("Clientes", "BIC", "Codigo").value(1).isNull());
    EXPECT_EQ(columna("Clientes", "BIC", "Codigo").value(2).toString(), "");
    EXPECT_EQ(columna("BIC", "NRBE", "NRBE").size(), 97);
    EXPECT_EQ(columna("Turnos", "Nombre", "Codigo"), QVariantList({"Turno 1"}));
    EXPECT_EQ(columna("Turnos", "Caja", "Codigo"), QVariantList({"1 - Caja Principal"}));
    EXPECT_EQ(columna("SeriesFacturacion", "SerieE", "SerieE"), QVariantList({"F24", "FS24"}));
    EXPECT_EQ(columna("SeriesFacturacion", "Descripcion", "SerieE"),
              QVariantList({"Facutra año 2024", "Facutra Simplificada año 2024"}));

    // The widened column keeps its place, allows the empty text and defaults to it.
    const dao::Field texto = campo("Campos Impresion Documentos", "Texto");
    EXPECT_TRUE(texto.AllowZeroLength);
    EXPECT_EQ(texto.OrdinalPosition, 4);
    EXPECT_EQ(campo("Formatos Impresion Documentos", "Fichero").OrdinalPosition, 2);
    // The counter of a rebuilt table goes on from where it was.
    ejecutar("INSERT INTO [Campos Impresion Documentos] ([Formato],[Texto]) VALUES (1,'')");
    EXPECT_EQ(columna("Campos Impresion Documentos", "Id", "Id").last().toInt(), 2);
    ejecutar("DELETE FROM [Campos Impresion Documentos] WHERE [Id] = 2");

    const QString despues = foto();
    dialogos().reiniciar();
    ActualizarEstructuraBaseDatos();
    EXPECT_EQ(foto(), despues);
    EXPECT_TRUE(dialogos().preguntas().empty());
}

// The guard row that the driver asks first is the row it
// records once every step is recorded: a start after a complete run opens the
// company once instead of once per step, and a step that failed is not
// skipped by it.
TEST_F(Actualizaciones, TheGuardRowIsRecordedOnlyOnceEveryStepIsRecorded)
{
    crearEmpresaAntigua();
    // Without "Puestos" one step fails, with the error box; the others go on.
    bd_.DeleteTableDef("Puestos");
    dialogos().responder(Respuesta::Aceptar);
    ActualizarEstructuraBaseDatos();
    EXPECT_EQ(dialogos().preguntas().size(), 1u);
    QStringList faltan = todosLosPasos;
    faltan.removeOne("comprueba_campos");
    EXPECT_EQ(registrados(), faltan);

    // Mended, the next start runs the failed step and records the guard.
    crear(Tabla("Puestos", {Largo("Codigo")}));
    ActualizarEstructuraBaseDatos();
    EXPECT_TRUE(hayCampo("Puestos", "Archivo Imagen Ocupado"));
    EXPECT_TRUE(ControlarActualizacion(kPasosCompletos, true));

    // From then on the guard stops the run: a step whose row went missing is not looked at.
    ejecutar("DELETE FROM actualizaciones WHERE [Numero Actualizacion] = 'codigosBarras'");
    ActualizarEstructuraBaseDatos();
    EXPECT_FALSE(ControlarActualizacion("codigosBarras", true));
}

TEST_F(Actualizaciones, ACompanyCompleteWithoutTheGuardRowGetsItAndNothingElse)
{
    // As an earlier version left a company: every step recorded, the last as
    // "compruLogUser", and no guard row.
    crearEmpresaAntigua();
    ActualizarEstructuraBaseDatos();
    ejecutar("DELETE FROM actualizaciones WHERE [Numero Actualizacion] = '" + kPasosCompletos + "'");
    ASSERT_EQ(registrados(), todosLosPasos);
    const QString antes = foto();

    ActualizarEstructuraBaseDatos();
    EXPECT_TRUE(ControlarActualizacion(kPasosCompletos, true));
    ejecutar("DELETE FROM actualizaciones WHERE [Numero Actualizacion] = '" + kPasosCompletos + "'");
    EXPECT_EQ(foto(), antes);
    EXPECT_TRUE(dialogos().preguntas().empty());
}

TEST_F(Actualizaciones, AFailedStepLeavesNeitherChangesNorRecordAndRunsAgain)
{
    crear(Tabla("Familias", {Largo("Codigo")}));
    crear(Tabla("Clientes", {Largo("Codigo")}));
    crear(Tabla("Articulos", {Texto("Referencia", 13)}));

    // Without "Puestos" the step stops with the error box.
    dialogos().responder(Respuesta::Aceptar);
    comprueba_campos();
    ASSERT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_TRUE(dialogos().preguntas()[0].texto.startsWith("Se ha producido el error nº "));
    EXPECT_TRUE(registrados().isEmpty());
    EXPECT_FALSE(hayCampo("Familias", "Descripcion Centrada"));
    EXPECT_FALSE(hayCampo("Clientes", "Publicidad"));

    crear(Tabla("Puestos", {Largo("Codigo")}));
    comprueba_campos();
    EXPECT_EQ(registrados(), QStringList({"comprueba_campos"}));
    EXPECT_TRUE(hayCampo("Familias", "Descripcion Centrada"));
    EXPECT_TRUE(hayCampo("Articulos", "Descripcion Centrada"));
    EXPECT_EQ(campo("Puestos", "Archivo Imagen Ocupado").Size, 100);
}

TEST_F(Actualizaciones, FailuresGoToTheBoxOrTheLogAsTheStepSays)
{
    // No table anywhere: a step that records anyway shows the box, a stopping step only logs.
    dialogos().responder(Respuesta::Aceptar);
    CamposFace();
    EXPECT_EQ(dialogos().preguntas().size(), 1u);
    comprueba_campos4();
    EXPECT_EQ(dialogos().preguntas().size(), 1u);
    EXPECT_TRUE(registrados().isEmpty());
    const QString log = leerLog();
    EXPECT_TRUE(log.contains("comprueba_campos4")) << log.toStdString();
    EXPECT_FALSE(log.contains("CamposFace"));
}

TEST_F(Actualizaciones, AWideningThatCannotKeepTheValuesLeavesTheTableAsItWas)
{
    crearEmpresaAntigua();
    // A note longer than the target width of the sales notes cannot be kept at 250.
    ejecutar("DELETE FROM [Cabecera Notas de Venta]");
    bd_.DeleteTableDef("Cabecera Notas de Venta");
    crear(Tabla("Cabecera Notas de Venta", {Largo("Numero"), Texto("Notas", 255)}, {Clave("CNV_NUM", {"Numero"})}));
    ejecutar("INSERT INTO [Cabecera Notas de Venta] ([Numero],[Notas]) VALUES (1," + dao::Database::Quote(QString(252, 'x')) + ")");
    const QString antes = foto();

    comprueba_campos4();
    EXPECT_TRUE(registrados().isEmpty());
    EXPECT_EQ(foto(), antes);

    ejecutar("UPDATE [Cabecera Notas de Venta] SET [Notas] = 'corta'");
    comprueba_campos4();
    EXPECT_EQ(registrados(), QStringList({"comprueba_campos4"}));
    EXPECT_EQ(campo("Cabecera Notas de Venta", "Notas").Size, 250);
    EXPECT_EQ(columna("Cabecera Notas de Venta", "Notas", "Numero"), QVariantList({"corta"}));
}

TEST_F(Actualizaciones, AWideningLeftHalfDoneByAnOlderVersionIsFinished)
{
    // The old column already deleted, its values only in the temporary column.
    crear(Tabla("Campos Impresion Documentos", {Largo("Id"), Largo("Formato"), Texto("Texto2", 255)},
                {Clave("CID_ID", {"Id"})}));
    ejecutar("INSERT INTO [Campos Impresion Documentos] ([Id],[Formato],[Texto2]) VALUES (1,1,'Total')");
    bd_.Transaccion([&] {
        brv::pasos::AmpliarColumnaTexto(bd_, "Campos Impresion Documentos", "Texto", 255, "Texto2", 4);
    });
    EXPECT_FALSE(hayCampo("Campos Impresion Documentos", "Texto2"));
    EXPECT_EQ(columna("Campos Impresion Documentos", "Texto", "Id"), QVariantList({"Total"}));
}

TEST_F(Actualizaciones, ExistingTablesAndSeriesAreLeftAsTheyAre)
{
    crearEmpresaAntigua();
    crear(Tabla("SeriesFacturacion", {Texto("SerieE", 6), Texto("Descripcion", 50), Texto("Documento", 20),
                                      SiNo("Predeterminada")}));
    ejecutar("INSERT INTO [SeriesFacturacion] ([SerieE]) VALUES ('T1')");
    crear(Tabla("Turnos", {Contador("Codigo"), Texto("Nombre", 50)}, {Clave("Codigo", {"Codigo"})}));
    ejecutar("INSERT INTO [Turnos] ([Nombre]) VALUES ('Mañana')");
    crear(Tabla("Logusuarios", {Largo("Id")}));

    comprueba_LAF1();
    comprueba_campos4();
    crearBaseHistoricoLog();
    EXPECT_EQ(registrados(), QStringList({"comprueba_LAF1", "comprueba_campos4", "historicoLogDb"}));
    EXPECT_EQ(columna("SeriesFacturacion", "SerieE", "SerieE"), QVariantList({"T1"}));
    EXPECT_EQ(columna("Turnos", "Nombre", "Codigo"), QVariantList({"Mañana"}));
    EXPECT_TRUE(hayCampo("Turnos", "Fecha"));
    EXPECT_EQ(tabla("Logusuarios").Fields.size(), 1u);
}

// The columns of a table in their order.
QStringList ordenColumnas(const dao::TableDef& t)
{
    QStringList nombres;
    for (const dao::Field& f : t.Fields)
        nombres << f.Name;
    return nombres;
}

TEST_F(Actualizaciones, ShiftColumnsStandInTheStatedOrderWhetherTheTableIsNewOrOld)
{
    const QStringList orden = {"Codigo", "Nombre", "Estado", "Fecha", "Hora", "Empleado", "Saldo inicial", "Caja"};

    crearEmpresaAntigua();
    comprueba_campos4();
    EXPECT_EQ(ordenColumnas(tabla("Turnos")), orden);
    EXPECT_EQ(columna("Turnos", "Nombre", "Codigo"), QVariantList({"Turno 1"}));
    // The text columns widened here stand where the step puts them.
    EXPECT_EQ(ordenColumnas(tabla("Formatos Impresion Documentos")).indexOf("Fichero"), 2);
    EXPECT_EQ(ordenColumnas(tabla("Campos Impresion Documentos")).indexOf("Texto"), 4);
}

TEST_F(Actualizaciones, AnOldShiftTableGetsItsDateThirdAndKeepsItsRows)
{
    crearEmpresaAntigua();
    crear(Tabla("Turnos", {Contador("Codigo"), Texto("Nombre", 50), Texto("Estado", 50), Fecha("Hora"),
                           Texto("Empleado", 50), Simple("Saldo inicial"), Texto("Caja", 50)},
                {Clave("Codigo", {"Codigo"})}));
    ejecutar("INSERT INTO [Turnos] ([Nombre],[Estado],[Caja]) VALUES ('Tarde','Abierto','2 - Caja Dos')");

    comprueba_campos4();

    EXPECT_EQ(ordenColumnas(tabla("Turnos")),
              QStringList({"Codigo", "Nombre", "Estado", "Fecha", "Hora", "Empleado", "Saldo inicial", "Caja"}));
    EXPECT_EQ(columna("Turnos", "Nombre", "Codigo"), QVariantList({"Tarde"}));
    EXPECT_EQ(columna("Turnos", "Caja", "Codigo"), QVariantList({"2 - Caja Dos"}));
    EXPECT_EQ(columna("Turnos", "Fecha", "Codigo"), QVariantList({QVariant()}));
    // The key survives the rebuild: a new shift still numbers itself.
    ejecutar("INSERT INTO [Turnos] ([Nombre]) VALUES ('Noche')");
    EXPECT_EQ(columna("Turnos", "Codigo", "Codigo"), QVariantList({1, 2}));
}

// A wait window that notes when it shows and closes, and what the step
// record holds at that moment.
class EsperaAnotada : public ProveedorMensajeEspera {
public:
    explicit EsperaAnotada(std::function<void(const QString&)> anotar) : anotar_(std::move(anotar)) {}
    void mostrar(const QString& texto) override { anotar_("muestra " + texto); }
    void ocultar() override { anotar_("cierra"); }

private:
    std::function<void(const QString&)> anotar_;
};

TEST_F(Actualizaciones, TheColumnStepsShowTheWaitWindowWhileTheyWork)
{
    crearEmpresaAntigua();
    QStringList notas;
    auto antes = InstalarMensajeEspera(std::make_unique<EsperaAnotada>(
        [&](const QString& suceso) { notas << suceso + " [" + registrados().join(",") + "]"; }));
    comprueba_campos3();
    comprueba_campos4();
    comprueba_campos3(); // already recorded: no window
    InstalarMensajeEspera(std::move(antes));
    EXPECT_EQ(notas, QStringList({"muestra Verificando estructura de campos ... []",
                                  "cierra [comprueba_campos3]",
                                  "muestra Verificando estructura de campos ... [comprueba_campos3]",
                                  "cierra [comprueba_campos3,comprueba_campos4]"}));
    EXPECT_EQ(TextoMensajeEspera(), QString());
}

TEST_F(Actualizaciones, NothingIsDoneWithoutACompany)
{
    FicheroEmpresa.clear();
    for (auto* paso : {&comprueba_campos4, &comprueba_campos6, &comprueba_campos7, &comprueba_LAF1, &CamposTbai})
        paso();
    EXPECT_TRUE(dialogos().preguntas().empty());
    FicheroEmpresa = fichero_;
    EXPECT_TRUE(registrados().isEmpty());
}

using pruebas::PlanDeConsulta;

TEST_F(Actualizaciones, ACompanyMadeBeforeTheTillIndexesGetsThemOnceAndThePeriodQueriesUseThem)
{
    // The tables of the till's documents as a new company has them, but
    // without their indexes by till.
    std::vector<std::pair<QString, QStringList>> esperados; // table, the till index's columns
    for (dao::TableDef t : TablasEmpresa()) {
        const auto caja = std::find_if(t.Indexes.begin(), t.Indexes.end(),
                                       [](const dao::Index& x) { return x.Name.endsWith("_CAJ"); });
        if (caja == t.Indexes.end())
            continue;
        esperados.push_back({t.Name, caja->Fields});
        // The tickets' index in its earlier form, on the till and the date alone.
        if (t.Name == "Cabecera Tickets de Venta") {
            caja->Fields = QStringList{"Caja", "Fecha"};
            // And the station's, on the station and the date alone.
            for (dao::Index& x : t.Indexes)
                if (x.Name == "CTV_PUE")
                    x.Fields = QStringList{"Puesto", "Fecha"};
        } else
            t.Indexes.erase(caja);
        // An older table without the date column is left without the index.
        if (t.Name == "Pagos a Empleados") {
            std::erase_if(t.Fields, [](const dao::Field& f) { return f.Name == "Vencimiento"; });
            esperados.back().second.clear();
        }
        crear(t);
    }
    // Tickets, the six receipt and payment tables, income and expenses.
    ASSERT_EQ(esperados.size(), 9u);
    ejecutar("INSERT INTO [Cabecera Tickets de Venta] ([Numero],[Caja],[Fecha]) VALUES (1, 1, #03/01/2024#)");

    indicesCaja();
    ASSERT_EQ(registrados(), QStringList{"IndicesCaja"});
    for (const auto& [nombre, campos] : esperados) {
        SCOPED_TRACE(nombre.toStdString());
        const dao::TableDef t = tabla(nombre);
        const auto caja = std::find_if(t.Indexes.begin(), t.Indexes.end(),
                                       [](const dao::Index& x) { return x.Name.endsWith("_CAJ"); });
        if (campos.isEmpty()) {
            EXPECT_EQ(caja, t.Indexes.end());
            continue;
        }
        ASSERT_NE(caja, t.Indexes.end());
        EXPECT_EQ(caja->Fields, campos);
        EXPECT_FALSE(caja->Unique);
    }

    // The tickets' index also gives the numbers of a till's period on its own.
    {
        const dao::TableDef t = tabla("Cabecera Tickets de Venta");
        const auto caja = std::find_if(t.Indexes.begin(), t.Indexes.end(),
                                       [](const dao::Index& x) { return x.Name == "CTV_CAJ"; });
        ASSERT_NE(caja, t.Indexes.end());
        EXPECT_EQ(caja->Fields, QStringList({"Caja", "Fecha", "Numero"}));
        // The station histories' index comes with the same step, in its
        // present form (the columns the station's totals read follow).
        const auto puesto = std::find_if(t.Indexes.begin(), t.Indexes.end(),
                                         [](const dao::Index& x) { return x.Name == "CTV_PUE"; });
        ASSERT_NE(puesto, t.Indexes.end());
        EXPECT_EQ(puesto->Fields.mid(0, 3), QStringList({"Puesto", "Fecha", "Numero"}));
    }

    // The period selections of the till window find their rows through them.
    const struct {
        const char* tabla;
        const char* fecha;
    } consultas[] = {{"Cabecera Tickets de Venta", "Fecha"}, {"Recibos de Clientes", "Vencimiento"},
                     {"Pagos a Proveedores", "Vencimiento"}};
    bd_.Close();
    for (const auto& c : consultas) {
        const QString plan = PlanDeConsulta(
            fichero_, QString("SELECT * FROM [%1] AS M WHERE M.[Caja]=1 AND M.[%2]>='2024-03-01 00:00:00' AND "
                              "M.[%2]<'2024-04-01 00:00:00'")
                          .arg(c.tabla, c.fecha));
        EXPECT_TRUE(plan.contains("USING INDEX") && plan.contains("_CAJ") && plan.contains(QString(c.fecha) + ">"))
            << plan.toStdString();
    }
    EXPECT_TRUE(PlanDeConsulta(fichero_, "SELECT M.[Numero] FROM [Cabecera Tickets de Venta] AS M WHERE M.[Caja]=1 "
                                         "AND M.[Fecha]>='2024-03-01 00:00:00'")
                    .contains("COVERING INDEX"));
    // A station's ticket numbers of a period come from its index alone.
    const QString planPuesto = PlanDeConsulta(fichero_, "SELECT M.[Numero] FROM [Cabecera Tickets de Venta] AS M "
                                                        "WHERE M.[Puesto]=1 AND M.[Fecha]>='2024-03-01 00:00:00'");
    EXPECT_TRUE(planPuesto.contains("COVERING INDEX") && planPuesto.contains("CTV_PUE") && planPuesto.contains("Fecha>"))
        << planPuesto.toStdString();
    bd_ = dao::Database::OpenDatabase(fichero_);

    // A second run, recorded or not, changes nothing.
    const QString antes = foto();
    AnadirIndicesCaja(bd_);
    indicesCaja();
    EXPECT_EQ(foto(), antes);
}

// A closing reads its rows through these indexes, whatever the till's age:
// the tickets a closing stamped and a till's pending tickets, each kind of
// money record by the closing that took it and its till, and the closings
// by their date. No ANALYZE is run: the plans hold without statistics.
TEST_F(Actualizaciones, ACompanyMadeBeforeTheClosingIndexesGetsThemOnceAndTheClosingsReadThroughThem)
{
    const auto deCierre = [](const dao::Index& x) {
        return x.Name.endsWith("_HIS") || x.Name == "CTV_PEN" || x.Name == "TFV_TIC" || x.Name == "LTV_TOT";
    };
    std::vector<std::pair<QString, dao::Index>> esperados;
    for (dao::TableDef t : TablasEmpresa()) {
        if (std::none_of(t.Indexes.begin(), t.Indexes.end(), deCierre))
            continue;
        for (const dao::Index& x : t.Indexes)
            if (deCierre(x))
                esperados.push_back({t.Name, x});
        // The ticket links' index in its earlier form, on the ticket alone.
        for (dao::Index& x : t.Indexes)
            if (x.Name == "TFV_TIC")
                x.Fields = QStringList{"Numero Ticket"};
        std::erase_if(t.Indexes, [&](const dao::Index& x) { return deCierre(x) && x.Name != "TFV_TIC"; });
        // An older table without the closing's column is left without the index.
        if (t.Name == "Pagos a Representantes")
            std::erase_if(t.Fields, [](const dao::Field& f) { return f.Name == "Historico"; });
        crear(t);
    }
    crear(Tabla("Histórico Cierres Caja", {Contador("Numero"), Largo("Caja"), Fecha("Fecha")}));
    // The tickets (stamp and pending), the eight kinds of money record, the
    // ticket links and the ticket lines.
    ASSERT_EQ(esperados.size(), 12u);

    indicesCierres();
    ASSERT_EQ(registrados(), QStringList{"indicesCierres"});
    for (const auto& [nombre, modelo] : esperados) {
        SCOPED_TRACE(nombre.toStdString() + " " + modelo.Name.toStdString());
        const dao::TableDef t = tabla(nombre);
        const auto x = std::find_if(t.Indexes.begin(), t.Indexes.end(),
                                    [&](const dao::Index& i) { return i.Name == modelo.Name; });
        if (nombre == "Pagos a Representantes") {
            EXPECT_EQ(x, t.Indexes.end());
            continue;
        }
        ASSERT_NE(x, t.Indexes.end());
        EXPECT_EQ(x->Fields, modelo.Fields);
        EXPECT_FALSE(x->Unique);
    }
    const dao::TableDef cierres = tabla("Histórico Cierres Caja");
    ASSERT_EQ(std::count_if(cierres.Indexes.begin(), cierres.Indexes.end(),
                            [](const dao::Index& x) { return x.Fields == QStringList{"Fecha"}; }),
              1);

    bd_.Close();
    const struct {
        const char* sql;
        const char* indice;
    } consultas[] = {
        {"SELECT M.[Numero] FROM [Cabecera Tickets de Venta] AS M WHERE M.[Historico]=7 ORDER BY M.[Numero]",
         "CTV_HIS (Historico=?)"},
        {"SELECT M.[Numero] FROM [Cabecera Tickets de Venta] AS M WHERE M.[Caja]=1 AND M.[Facturado]=0 "
         "ORDER BY M.[Numero]",
         "CTV_PEN (Caja=? AND Facturado=?)"},
        {"SELECT * FROM [Recibos de Clientes] WHERE [Historico]=-1 AND [Caja]=1", "RCL_HIS (Historico=? AND Caja=?)"},
        {"SELECT * FROM [Gastos] WHERE [Historico]=7 AND [Caja]=1", "GAS_HIS (Historico=? AND Caja=?)"},
        {"SELECT * FROM [Histórico Cierres Caja] AS H WHERE H.[Fecha]>='2024-03-01 00:00:00' AND "
         "H.[Fecha]<'2024-04-01 00:00:00'",
         "HCC_FEC (Fecha>? AND Fecha<?)"},
        {"SELECT TFV.[Numero Factura] FROM [Tickets en Facturas de Venta] AS TFV WHERE TFV.[Numero Ticket]=5 AND "
         "TFV.[Numero Factura]<>0",
         "COVERING INDEX ix:Tickets en Facturas de Venta:TFV_TIC (Numero Ticket=?)"},
        // The lines of the tickets a closing took, as the totals read them.
        {"SELECT L.[Numero], L.[Articulo], L.[Cantidad], L.[Precio], L.[Descuento], L.[IVA], L.[RE] FROM "
         "[Lineas Tickets de Venta] AS L WHERE L.[Numero] IN (SELECT M.[Numero] FROM [Cabecera Tickets de Venta] "
         "AS M WHERE M.[Historico]=7) ORDER BY L.[Numero], L.[Linea]",
         "COVERING INDEX ix:Lineas Tickets de Venta:LTV_TOT (Numero=?)"},
    };
    for (const auto& c : consultas) {
        const QString plan = PlanDeConsulta(fichero_, c.sql);
        EXPECT_TRUE(plan.contains(c.indice)) << c.sql << "\n" << plan.toStdString();
        EXPECT_FALSE(plan.contains("TEMP B-TREE")) << plan.toStdString();
    }
    // An earlier closing's tickets are stamped through their numbers, not by
    // walking the till's history once per closing.
    const QString sello = PlanDeConsulta(
        fichero_, dao::interno::traducir(SentenciaSelloCierreAnterior(), [](const QString&) { return QString(); }).sql);
    EXPECT_TRUE(sello.contains("Numero>? AND Numero<?)")) << sello.toStdString();
    EXPECT_FALSE(sello.contains("CTV_CAJ") || sello.contains("CTV_PEN")) << sello.toStdString();
    bd_ = dao::Database::OpenDatabase(fichero_);

    // A second run, recorded or not, changes nothing.
    const QString antes = foto();
    AnadirIndicesCierres(bd_);
    indicesCierres();
    EXPECT_EQ(foto(), antes);
}

// A customer's tickets in number order with their dates and the header
// columns the customer's figures read, from the index alone: the numbers a
// customer's ticket lines are found by, the whole history or a period, and
// the headers in number order without a sort. A company with either earlier
// form (the customer alone; customer, number and date) gets it once.
class ActualizacionesIndiceCliente : public Actualizaciones, public ::testing::WithParamInterface<QStringList> {};

TEST_P(ActualizacionesIndiceCliente, ACompanyWithAnEarlierCustomerTicketIndexGetsItsNewFormOnce)
{
    dao::Index modelo;
    for (dao::TableDef t : TablasEmpresa()) {
        if (t.Name != "Cabecera Tickets de Venta")
            continue;
        for (dao::Index& x : t.Indexes)
            if (x.Name == "CTV_CLI") {
                modelo = x;
                x.Fields = GetParam(); // the earlier form
            }
        crear(t);
    }
    ASSERT_EQ(modelo.Fields, (QStringList{"Cliente", "Numero", "Fecha", "Moneda", "Descuento PP", "Entrega",
                                          "Facturado", "Documento"}));

    indicesTicketsClienteCifras();
    ASSERT_EQ(registrados(), QStringList{"indicesTicketsClienteCifras"});
    const dao::TableDef t = tabla("Cabecera Tickets de Venta");
    const auto x = std::find_if(t.Indexes.begin(), t.Indexes.end(), [](const dao::Index& i) { return i.Name == "CTV_CLI"; });
    ASSERT_NE(x, t.Indexes.end());
    EXPECT_EQ(x->Fields, modelo.Fields);
    EXPECT_FALSE(x->Unique);

    bd_.Close();
    const struct {
        const char* sql;
        const char* indice;
    } consultas[] = {
        {"SELECT M.[Numero] FROM [Cabecera Tickets de Venta] AS M WHERE M.[Cliente]=1",
         "COVERING INDEX ix:Cabecera Tickets de Venta:CTV_CLI (Cliente=?)"},
        {"SELECT M.[Numero] FROM [Cabecera Tickets de Venta] AS M WHERE M.[Cliente]=1 AND "
         "M.[Fecha]<'2024-04-01 00:00:00'",
         "COVERING INDEX ix:Cabecera Tickets de Venta:CTV_CLI (Cliente=?)"},
        {"SELECT M.[Numero], M.[Fecha], M.[Moneda], M.[Descuento PP], M.[Entrega], M.[Facturado], M.[Documento] "
         "FROM [Cabecera Tickets de Venta] AS M WHERE M.[Cliente]=1 AND M.[Fecha]>='2024-01-01 00:00:00' "
         "ORDER BY M.[Numero]",
         "COVERING INDEX ix:Cabecera Tickets de Venta:CTV_CLI (Cliente=?)"},
    };
    for (const auto& c : consultas) {
        const QString plan = PlanDeConsulta(fichero_, c.sql);
        EXPECT_TRUE(plan.contains(c.indice)) << c.sql << "\n" << plan.toStdString();
        EXPECT_FALSE(plan.contains("TEMP B-TREE")) << plan.toStdString();
    }
    bd_ = dao::Database::OpenDatabase(fichero_);

    // A second run, recorded or not, changes nothing.
    const QString antes = foto();
    AnadirIndicesTicketsCliente(bd_);
    indicesTicketsClienteCifras();
    EXPECT_EQ(foto(), antes);
}

INSTANTIATE_TEST_SUITE_P(FormasAnteriores, ActualizacionesIndiceCliente,
                         ::testing::Values(QStringList{"Cliente"}, QStringList{"Cliente", "Numero", "Fecha"}));

// A station's tickets with the header columns their totals read: the
// station and salon histories read a station's headers from the index alone.
TEST_F(Actualizaciones, ACompanyWithTheStationTicketIndexOfThreeColumnsGetsItsNewFormOnce)
{
    dao::Index modelo;
    for (dao::TableDef t : TablasEmpresa()) {
        if (t.Name == "Puestos")
            crear(t);
        if (t.Name != "Cabecera Tickets de Venta")
            continue;
        for (dao::Index& x : t.Indexes)
            if (x.Name == "CTV_PUE") {
                modelo = x;
                x.Fields = QStringList{"Puesto", "Fecha", "Numero"}; // the earlier form
            }
        crear(t);
    }
    ASSERT_EQ(modelo.Fields, (QStringList{"Puesto", "Fecha", "Numero", "Moneda", "Descuento PP"}));

    indicesTicketsPuesto();
    ASSERT_EQ(registrados(), QStringList{"indicesTicketsPuesto"});
    const dao::TableDef t = tabla("Cabecera Tickets de Venta");
    const auto x = std::find_if(t.Indexes.begin(), t.Indexes.end(), [](const dao::Index& i) { return i.Name == "CTV_PUE"; });
    ASSERT_NE(x, t.Indexes.end());
    EXPECT_EQ(x->Fields, modelo.Fields);
    EXPECT_FALSE(x->Unique);
    EXPECT_EQ(std::count_if(t.Indexes.begin(), t.Indexes.end(), [](const dao::Index& i) { return i.Name == "CTV_PUE"; }),
              1);

    // A station's headers as its totals read them, and a salon's, the whole
    // history or a period.
    bd_.Close();
    for (const char* donde : {"M.[Puesto]=1", "M.[Puesto]=1 AND M.[Fecha]>='2024-03-01 00:00:00'",
                              "M.[Puesto] IN (SELECT E.[Codigo] FROM [Puestos] AS E WHERE E.[Salon]=1)"}) {
        const QString plan = PlanDeConsulta(
            fichero_, QString("SELECT M.[Numero], M.[Moneda], M.[Descuento PP], M.[Fecha] FROM "
                              "[Cabecera Tickets de Venta] AS M WHERE %1 ORDER BY M.[Numero]")
                          .arg(donde));
        EXPECT_TRUE(plan.contains("COVERING INDEX ix:Cabecera Tickets de Venta:CTV_PUE (Puesto=?")) << donde << "\n"
                                                                                                  << plan.toStdString();
    }
    bd_ = dao::Database::OpenDatabase(fichero_);

    // A second run, recorded or not, changes nothing.
    const QString antes = foto();
    AnadirIndicesTicketsPuesto(bd_);
    indicesTicketsPuesto();
    EXPECT_EQ(foto(), antes);
}

TEST_F(Actualizaciones, ACompanyWithoutOffersGetsTheOffersAndAGridRowOfZerosOnce)
{
    rellenarEmpresaAntigua();
    dialogos().responderTexto("es");
    ASSERT_FALSE(hayTabla("Ofertas"));
    ASSERT_FALSE(hayTabla("Tabla Descuentos"));
    ActualizarEstructuraBaseDatos();

    for (const char* c : {"Codigo", "Nombre", "Validez", "Desde", "Hasta", "Dia Semana", "Importe", "Cantidad 1",
                          "Cantidad 2", "Descuento"})
        EXPECT_TRUE(hayCampo("Ofertas", c)) << c;
    EXPECT_EQ(tabla("Ofertas").Indexes.front().Fields, QStringList{"Codigo"});
    for (int c = 0; c < 100; ++c)
        EXPECT_TRUE(hayCampo("Tabla Descuentos", QString("C%1").arg(c, 2, 10, QLatin1Char('0')))) << c;
    EXPECT_EQ(columna("Tabla Descuentos", "C00", "C00"), QVariantList{0.0});
    EXPECT_EQ(columna("Tabla Descuentos", "C99", "C00"), QVariantList{0.0});

    // A grid that already holds its row keeps it.
    ejecutar("UPDATE [Tabla Descuentos] SET [C25] = 10");
    const QString antes = foto();
    CrearOfertasYDescuentos(bd_);
    EXPECT_EQ(foto(), antes);
}

TEST_F(Actualizaciones, ACompanyWithoutFurtherFamiliesGetsTheTableAndTheFamilyIndexOnce)
{
    rellenarEmpresaAntigua();
    dialogos().responderTexto("es");
    ASSERT_FALSE(hayTabla("Articulos por Familias"));
    ActualizarEstructuraBaseDatos();

    ASSERT_TRUE(hayTabla("Articulos por Familias"));
    EXPECT_TRUE(hayCampo("Articulos por Familias", "Articulo"));
    EXPECT_TRUE(hayCampo("Articulos por Familias", "Familia"));
    EXPECT_EQ(tabla("Articulos por Familias").Indexes.front().Fields, (QStringList{"Articulo", "Familia"}));
    int porFamilia = 0;
    for (const dao::Index& x : tabla("Articulos").Indexes)
        porFamilia += x.Fields == QStringList{"Familia"};
    EXPECT_EQ(porFamilia, 1);

    // A second run changes nothing.
    const QString antes = foto();
    CrearArticulosPorFamilias(bd_);
    EXPECT_EQ(foto(), antes);
}

// A company an earlier version upgraded holds the installation's initial
// code in the clear in every employee's "Contra": the step empties it.
TEST_F(Actualizaciones, TheOldCodeColumnOfEmployeesIsEmptied)
{
    rellenarEmpresaAntigua();
    dialogos().responderTexto("es");
    pasos::EjecutarSiFaltaColumna(bd_, "Empleados", "Contra", "ALTER TABLE [Empleados] add COLUMN [Contra] VarChar(4)");
    ejecutar("UPDATE [Empleados] SET [Contra] = '4711'");
    ejecutar("INSERT INTO [Empleados] ([Codigo],[Nombre],[Contra]) VALUES (2,'Otra','4711')");

    ActualizarEstructuraBaseDatos();

    EXPECT_EQ(columna("Empleados", "Contra", "Codigo"), QVariantList({QVariant(), QVariant()}));
    EXPECT_EQ(columna("Empleados", "Nombre", "Codigo").size(), 2);
}

TEST_F(Actualizaciones, ClockCodesKeptInTheClearAreWidenedAndTurnedIntoTheirOneWayFormOnce)
{
    rellenarEmpresaAntigua();
    dialogos().responderTexto("es");
    // The column as an earlier version left it: ten characters, codes in the clear.
    pasos::EjecutarSiFaltaColumna(bd_, "Empleados", "Contrados",
                                  "ALTER TABLE [Empleados] add COLUMN [Contrados]  VarChar(10)");
    ejecutar("UPDATE [Empleados] SET [Contrados] = '4711' WHERE [Codigo] = 1");
    ejecutar("INSERT INTO [Empleados] ([Codigo],[Nombre],[Contrados]) VALUES (2,'Sin código','')");
    ejecutar("INSERT INTO [Empleados] ([Codigo],[Nombre]) VALUES (3,'Nunca tuvo')");
    ASSERT_EQ(tabla("Empleados").campo("Contrados")->Size, 10);

    ActualizarEstructuraBaseDatos();

    EXPECT_EQ(tabla("Empleados").campo("Contrados")->Size, kAnchoCodigoFichaje);
    const QVariantList codigos = columna("Empleados", "Contrados", "Codigo");
    ASSERT_EQ(codigos.size(), 3);
    const QString guardado = codigos[0].toString();
    EXPECT_NE(guardado, "4711");
    EXPECT_FALSE(guardado.contains("4711"));
    EXPECT_TRUE(EsContrasenaCifrada(guardado));
    EXPECT_TRUE(ContrasenaCorrecta(guardado, "4711"));
    EXPECT_FALSE(ContrasenaCorrecta(guardado, "4712"));
    // No code stays no code.
    EXPECT_EQ(codigos[1].toString(), "");
    EXPECT_TRUE(codigos[2].isNull());

    // A second run leaves the converted code alone (it is not hashed twice).
    const QString antes = foto();
    CifrarCodigosFichaje(bd_);
    EXPECT_EQ(foto(), antes);
    EXPECT_EQ(columna("Empleados", "Contrados", "Codigo")[0].toString(), guardado);
}

TEST_F(Actualizaciones, TicketsStoredWithAnEmptyInvoicedMarkAreMarkedNoOnceAndTheOthersKeepTheirs)
{
    rellenarEmpresaAntigua();
    dialogos().responderTexto("es");
    // A credit entry as an earlier version stored it (mark empty), a closed
    // ticket and an open one.
    pasos::EjecutarSiFaltaColumna(bd_, "Cabecera Tickets de Venta", "Facturado",
                                  "ALTER TABLE [Cabecera Tickets de Venta] add COLUMN [Facturado] YesNo");
    ejecutar("INSERT INTO [Cabecera Tickets de Venta] ([Numero]) VALUES (1)");
    ejecutar("INSERT INTO [Cabecera Tickets de Venta] ([Numero],[Facturado]) VALUES (2,-1)");
    ejecutar("INSERT INTO [Cabecera Tickets de Venta] ([Numero],[Facturado]) VALUES (3,0)");
    ASSERT_TRUE(columna("Cabecera Tickets de Venta", "Facturado", "Numero")[0].isNull());

    ActualizarEstructuraBaseDatos();

    const QVariantList marcas = columna("Cabecera Tickets de Venta", "Facturado", "Numero");
    ASSERT_EQ(marcas.size(), 3);
    EXPECT_EQ(marcas[0].toInt(), 0) << "the credit entry now reaches the next closing";
    EXPECT_NE(marcas[1].toInt(), 0) << "a closed ticket stays closed";
    EXPECT_EQ(marcas[2].toInt(), 0);

    const QString antes = foto();
    MarcarTicketsSinFacturado(bd_);
    EXPECT_EQ(foto(), antes);
}

TEST_F(Actualizaciones, ReceiptsAndTicketLinksStoredBeforeTheInvoiceKindAreASalesInvoicesAndTheKindJoinsTheLinkKey)
{
    rellenarEmpresaAntigua();
    dialogos().responderTexto("es");
    // The ticket links as an earlier version kept them: keyed by invoice and ticket.
    crear(Tabla("Tickets en Facturas de Venta", {Largo("Numero Factura"), Largo("Numero Ticket")},
                {Clave("TFV_CLAVE", {"Numero Factura", "Numero Ticket"})}));
    ejecutar("INSERT INTO [Tickets en Facturas de Venta] ([Numero Factura],[Numero Ticket]) VALUES (5, 10)");
    ejecutar("INSERT INTO [Tickets en Facturas de Venta] ([Numero Factura],[Numero Ticket]) VALUES (0, 11)");

    ActualizarEstructuraBaseDatos();

    for (const char* t : {"Recibos de Clientes", "Tickets en Facturas de Venta"}) {
        SCOPED_TRACE(t);
        for (const QVariant& v : columna(t, "Clase Documento", t == QString("Recibos de Clientes") ? "Numero" : "Numero Ticket"))
            EXPECT_EQ(v.toString(), "Facturas de Venta");
    }
    // A writer that leaves the kind out writes a sales invoice's row; a
    // rectifying invoice of the same number links the same ticket beside it.
    ejecutar("INSERT INTO [Tickets en Facturas de Venta] ([Numero Factura],[Numero Ticket]) VALUES (6, 12)");
    ejecutar("INSERT INTO [Tickets en Facturas de Venta] ([Numero Factura],[Numero Ticket],[Clase Documento]) "
             "VALUES (5, 10, 'Facturas Rectificativas de Venta')");
    EXPECT_EQ(columna("Tickets en Facturas de Venta", "Clase Documento", "Numero Ticket], [Clase Documento"),
              (QVariantList{"Facturas de Venta", "Facturas Rectificativas de Venta", "Facturas de Venta",
                            "Facturas de Venta"}));
    EXPECT_THROW(ejecutar("INSERT INTO [Tickets en Facturas de Venta] ([Numero Factura],[Numero Ticket]) VALUES (5, 10)"),
                 std::exception);

    const QString antes = foto();
    AnadirClaseFactura(bd_);
    EXPECT_EQ(foto(), antes);
}

// Supplier payments stored before the invoice kind are a purchase invoice's;
// a writer that leaves the kind out writes one; a rectifying purchase
// invoice's payment keeps its own kind; running the step again changes nothing.
TEST_F(Actualizaciones, SupplierPaymentsStoredBeforeTheInvoiceKindAreAPurchaseInvoices)
{
    rellenarEmpresaAntigua();
    dialogos().responderTexto("es");
    ejecutar("INSERT INTO [Pagos a Proveedores] ([Numero]) VALUES (1)");

    ActualizarEstructuraBaseDatos();

    ejecutar("INSERT INTO [Pagos a Proveedores] ([Numero]) VALUES (2)");
    ejecutar("INSERT INTO [Pagos a Proveedores] ([Numero],[Clase Documento]) "
             "VALUES (3, 'Facturas Rectificativas de Compra')");
    EXPECT_EQ(columna("Pagos a Proveedores", "Clase Documento", "Numero"),
              (QVariantList{"Facturas de Compra", "Facturas de Compra", "Facturas Rectificativas de Compra"}));

    const QString antes = foto();
    AnadirClaseFacturaPagos(bd_);
    EXPECT_EQ(foto(), antes);
}

// The tickets closed before a ticket kept the closing that took it get the
// number of that closing: each closing, in order, stamps the closed tickets
// of its till and its ranges that no earlier closing stamped. Closing 3
// (till 1) took tickets 1 to 3 (cash 1-2, card 3), closing 4 (till 1, cash
// 4-7) tickets 4 and 6; ticket 5 lies in that range but is of till 2 and
// was taken by closing 8; ticket 7 in it was invoiced; ticket 9 is pending.
TEST_F(Actualizaciones, TicketsClosedBeforeTheClosingMarkGetTheClosingThatTookThem)
{
    rellenarEmpresaAntigua();
    dialogos().responderTexto("es");
    ASSERT_TRUE(comprueba_campos4()); // the closing history
    for (const auto& [columna, tipo] : {std::pair{"Caja", "Long"}, std::pair{"Facturado", "YesNo"},
                                        std::pair{"Documento", "Text(40)"}})
        pasos::EjecutarSiFaltaColumna(bd_, "Cabecera Tickets de Venta", columna,
                                      QString("ALTER TABLE [Cabecera Tickets de Venta] add COLUMN [%1] %2")
                                          .arg(columna, tipo));
    const struct {
        int numero, caja;
        bool cerrado;
        const char* documento;
    } tickets[] = {{1, 1, true, "Cierre caja 14-03-2024"}, {2, 1, true, "Cierre caja 14-03-2024"},
                   {3, 1, true, "Cierre caja 14-03-2024"}, {4, 1, true, "Cierre caja 15-03-2024"},
                   {5, 2, true, "Cierre caja 15-03-2024"}, {6, 1, true, "Cierre caja 15-03-2024"},
                   {7, 1, true, "En Factura nº 9"},        {9, 1, false, ""}};
    for (const auto& t : tickets)
        ejecutar(QString("INSERT INTO [Cabecera Tickets de Venta] ([Numero],[Caja],[Facturado],[Documento]) "
                         "VALUES (%1,%2,%3,'%4')")
                     .arg(t.numero)
                     .arg(t.caja)
                     .arg(t.cerrado ? -1 : 0)
                     .arg(QString::fromUtf8(t.documento)));
    const struct {
        int numero, caja;
        const char *ie, *fe, *it, *ft;
    } cierres[] = {{3, 1, "1", "2", "3", "3"}, {4, 1, "4", "7", "", ""}, {8, 2, "5", "5", "", ""}};
    for (const auto& c : cierres)
        ejecutar(QString("INSERT INTO [Histórico Cierres Caja] ([Numero],[Caja],[Ticket Inicial Efectivo],"
                         "[Ticket Final Efectivo],[Ticket Inicial Tarjeta],[Ticket Final Tarjeta]) "
                         "VALUES (%1,%2,'%3','%4','%5','%6')")
                     .arg(c.numero)
                     .arg(c.caja)
                     .arg(c.ie, c.fe, c.it, c.ft));
    ASSERT_FALSE(pasos::HayColumna(bd_, "Cabecera Tickets de Venta", "Historico"));

    ActualizarEstructuraBaseDatos();

    EXPECT_EQ(columna("Cabecera Tickets de Venta", "Historico", "Numero"),
              (QVariantList{3, 3, 3, 4, 8, 4, -1, -1}));
    // A ticket written later without the column says no closing took it.
    ejecutar("INSERT INTO [Cabecera Tickets de Venta] ([Numero]) VALUES (10)");
    EXPECT_EQ(columna("Cabecera Tickets de Venta", "Historico", "Numero").last().toInt(), -1);

    const QString antes = foto();
    AnadirCierreTickets(bd_);
    EXPECT_EQ(foto(), antes);
}

TEST_F(Actualizaciones, ACompanyMadeBeforeTheZoneIndexGetsItOnceAndAZonesCustomersAreFoundThroughIt)
{
    // The customers and zones as a new company has them, without the index by zone.
    for (dao::TableDef t : TablasEmpresa()) {
        if (t.Name == "Clientes")
            std::erase_if(t.Indexes, [](const dao::Index& x) { return x.Name == "CLI_ZON"; });
        if (t.Name == "Clientes" || t.Name == "Zonas")
            crear(t);
    }
    ejecutar("INSERT INTO [Clientes] ([Codigo],[Razon Social],[Zona]) VALUES (1,'Ana',7)");
    const auto porZona = [this] {
        const dao::TableDef t = tabla("Clientes");
        return std::count_if(t.Indexes.begin(), t.Indexes.end(),
                             [](const dao::Index& x) { return x.Fields == QStringList{"Zona"} && !x.Unique; });
    };
    ASSERT_EQ(porZona(), 0);

    indicesZonas();
    EXPECT_EQ(registrados(), QStringList{"indicesZonas"});
    EXPECT_EQ(porZona(), 1);
    EXPECT_EQ(columna("Clientes", "Razon Social", "Codigo"), QVariantList{"Ana"});
    bd_.Close();
    const QString plan = PlanDeConsulta(fichero_, "SELECT C.[Codigo] FROM [Clientes] AS C WHERE C.[Zona]=7");
    EXPECT_TRUE(plan.contains("CLI_ZON")) << plan.toStdString();
    bd_ = dao::Database::OpenDatabase(fichero_);

    // A second run, recorded or not, changes nothing.
    const QString antes = foto();
    AnadirIndicesZonas(bd_);
    indicesZonas();
    EXPECT_EQ(foto(), antes);
}

TEST_F(Actualizaciones, OrdersToSuppliersStoredBeforeTheSuppliersOwnNumberGetTheColumnOnceAndKeepTheirRows)
{
    rellenarEmpresaAntigua();
    dialogos().responderTexto("es");
    crear(Tabla("Cabecera Pedidos a Proveedores", {Largo("Numero"), Fecha("Fecha"), Largo("Proveedor")},
                {Clave("CPP_NUM", {"Numero"})}));
    ejecutar("INSERT INTO [Cabecera Pedidos a Proveedores] ([Numero],[Proveedor]) VALUES (2400001, 7)");

    ActualizarEstructuraBaseDatos();

    const dao::Field f = campo("Cabecera Pedidos a Proveedores", "Su Pedido");
    EXPECT_EQ(f.Type, dao::dbText);
    EXPECT_EQ(f.Size, 25);
    EXPECT_EQ(columna("Cabecera Pedidos a Proveedores", "Proveedor", "Numero"), QVariantList({7}));
    EXPECT_EQ(columna("Cabecera Pedidos a Proveedores", "Su Pedido", "Numero").value(0).toString(), QString());

    const QString antes = foto();
    AnadirSuPedido(bd_);
    EXPECT_EQ(foto(), antes);
}

TEST_F(Actualizaciones, PurchaseNotesStoredBeforeTheSuppliersOwnNumberGetTheColumnOnceAndKeepTheirRows)
{
    rellenarEmpresaAntigua();
    dialogos().responderTexto("es");
    crear(Tabla("Cabecera Notas de Compra", {Largo("Numero"), Fecha("Fecha"), Largo("Proveedor")},
                {Clave("CNC_NUM", {"Numero"})}));
    ejecutar("INSERT INTO [Cabecera Notas de Compra] ([Numero],[Proveedor]) VALUES (2400001, 7)");

    ActualizarEstructuraBaseDatos();

    const dao::Field f = campo("Cabecera Notas de Compra", "Su Nota");
    EXPECT_EQ(f.Type, dao::dbText);
    EXPECT_EQ(f.Size, 25);
    EXPECT_EQ(columna("Cabecera Notas de Compra", "Proveedor", "Numero"), QVariantList({7}));
    EXPECT_EQ(columna("Cabecera Notas de Compra", "Su Nota", "Numero").value(0).toString(), QString());

    const QString antes = foto();
    AnadirSuNota(bd_);
    EXPECT_EQ(foto(), antes);
}

TEST_F(Actualizaciones, ACompanyMadeBeforeTheRemittanceFilesGetsTheirTableAndTheReceiptsColumnOnce)
{
    rellenarEmpresaAntigua();
    dialogos().responderTexto("es");
    ASSERT_FALSE(hayTabla("Remesas Bancarias"));

    ActualizarEstructuraBaseDatos();

    ASSERT_TRUE(hayTabla("Remesas Bancarias"));
    for (const char* c : {"Numero", "Fichero", "Fecha", "Fecha Cobro", "Huella", "Situacion"})
        EXPECT_TRUE(hayCampo("Remesas Bancarias", c)) << c;
    EXPECT_EQ(campo("Recibos de Clientes", "Numero Remesa").Type, dao::dbLong);
    // The receipt stored before is in no bank file.
    EXPECT_EQ(columna("Recibos de Clientes", "Numero Remesa", "Numero"), QVariantList({QVariant()}));

    const QString antes = foto();
    AnadirRemesasBancarias(bd_);
    EXPECT_EQ(foto(), antes);
}

// A company of an earlier version: rectifying invoices without a legal
// number, a series table and a record store whose kind columns hold 20
// characters. Once upgraded a rectifying invoice keeps its rows and takes a
// legal number guarded as the other kinds', the invoice it rectifies and the
// TicketBAI columns; the longest kind's name fits in the series and the
// record store, whose rows and unique key stay; each answer logged names its
// kind. A second run changes nothing.
TEST_F(Actualizaciones, RectifyingInvoicesOfAnEarlierVersionAreGivenRoomToBeIssuedOnce)
{
    rellenarEmpresaAntigua();
    dialogos().responderTexto("es");
    crear(Tabla("Cabecera Facturas Rectificativas de Venta", {Largo("Numero"), Fecha("Fecha"), Largo("Cliente")},
                {Clave("CFV_NUM", {"Numero"})}));
    ejecutar("INSERT INTO [Cabecera Facturas Rectificativas de Venta] ([Numero],[Cliente]) VALUES (3, 1)");
    crear(Tabla("SeriesFacturacion",
                {Texto("SerieE", 6), Texto("Descripcion", 50), Texto("Documento", 20), SiNo("Predeterminada")},
                {Clave("SerieEmision", {"SerieE"})}));
    ejecutar("INSERT INTO [SeriesFacturacion] VALUES ('F23', 'Facturas 2023', 'Facturas de Venta', True)");
    crear(Tabla("RegistrosTbai", {Contador("ID"), Texto("Clase", 20, false), Largo("Numero"), Texto("Estado", 20)},
                {Clave("RTB_ID", {"ID"}), Unico("RTB_DOC", {"Clase", "Numero"})}));
    ejecutar("INSERT INTO [RegistrosTbai] ([Clase],[Numero],[Estado]) VALUES ('Facturas de Venta', 3, 'aceptado')");

    ActualizarEstructuraBaseDatos();

    for (const auto& [tabla, columna, tamano] :
         {std::tuple{"SeriesFacturacion", "Documento", 40}, std::tuple{"RegistrosTbai", "Clase", 40},
          std::tuple{"Historico_tbai", "Clase", 40}, std::tuple{"Cabecera Facturas Rectificativas de Venta", "SerieE", 6}}) {
        SCOPED_TRACE(std::string(tabla) + "." + columna);
        EXPECT_EQ(campo(tabla, columna).Size, tamano);
    }
    EXPECT_EQ(columna("Cabecera Facturas Rectificativas de Venta", "Cliente", "Numero"), QVariantList({1}));
    EXPECT_EQ(columna("SeriesFacturacion", "Documento", "SerieE"), QVariantList({"Facturas de Venta"}));
    EXPECT_EQ(columna("RegistrosTbai", "Estado", "ID"), QVariantList({"aceptado"}));

    // The kind that needs the room, stored whole.
    ejecutar("INSERT INTO [SeriesFacturacion] VALUES ('R24', 'Rectificativas', 'Facturas Rectificativas de Venta', True)");
    ejecutar("INSERT INTO [RegistrosTbai] ([Clase],[Numero],[Estado]) VALUES ('Facturas Rectificativas de Venta', 3, "
             "'pendiente')");
    // One record per document still, and one legal number per series.
    EXPECT_THROW(ejecutar("INSERT INTO [RegistrosTbai] ([Clase],[Numero],[Estado]) VALUES ('Facturas de Venta', 3, "
                          "'pendiente')"),
                 dao::ErrorDao);
    ejecutar("UPDATE [Cabecera Facturas Rectificativas de Venta] SET [SerieE]='R24', [NumeroE]=1 WHERE [Numero]=3");
    EXPECT_THROW(ejecutar("INSERT INTO [Cabecera Facturas Rectificativas de Venta] ([Numero],[SerieE],[NumeroE]) "
                          "VALUES (4, 'R24', 1)"),
                 dao::ErrorDao);

    const QString antes = foto();
    AnadirRectificativasTbai(bd_);
    EXPECT_EQ(foto(), antes);
}
