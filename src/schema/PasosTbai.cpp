// Upgrade steps of the public-sector e-invoice data and of TicketBAI:
// columns of the ticket and invoice headers and of the company record, and
// the tables of the submission history, the chaining and deferred
// documents, and the store of the TicketBAI records; and the rectifying
// sales invoice issued as any invoice is, with its legal number, the
// invoice it rectifies and its TicketBAI record.

#include "schema/ClasesDocumento.h"
#include "schema/Esquema.h"
#include "schema/HerramientasPasos.h"
#include "schema/Pasos.h"
#include "schema/modActualizaciones.h"

#include <utility>
#include <vector>

namespace brv {
using namespace pasos;

namespace {

using Columnas = std::vector<std::pair<const char*, const char*>>; // name, type

// Adds each missing column with "ALTER TABLE [t] ADD [c] type".
void anadirColumnas(dao::Database& bd, const QString& tabla, const Columnas& columnas)
{
    for (const auto& [nombre, tipo] : columnas) {
        const QString columna = QString::fromUtf8(nombre);
        EjecutarSiFaltaColumna(bd, tabla, columna,
                               QStringLiteral("ALTER TABLE [") + tabla + QStringLiteral("] ADD [") + columna
                                   + QStringLiteral("] ") + QString::fromUtf8(tipo));
    }
}

const QString tickets = QStringLiteral("Cabecera Tickets de Venta");
const QString facturas = QStringLiteral("Cabecera Facturas de Venta");

const Columnas columnasQr = {{"QrLabel", "text(250)"}, {"QrContenido", "text(250)"}, {"SignatureValue", "text(250)"}};
const Columnas columnasCadena = {{"SerieFacturaAnterior", "text(10)"},
                                 {"NumFacturaAnterior", "text(10)"},
                                 {"FechaExpedicionFacturaAnterior", "text(10)"},
                                 {"SignatureValueFirmaFacturaAnterior", "text(250)"}};

} // namespace

bool CamposFace()
{
    return EjecutarPaso({QStringLiteral("CamposFace"), ModoPaso::RegistrarIgual, true, [](dao::Database& bd) {
                      anadirColumnas(bd, facturas,
                                     {{"ExpedienteFace", "text(200)"}, {"OperacionFace", "text(200)"},
                                      {"EntidadPublica", "text(1)"}, {"OficinaContable", "text(200)"},
                                      {"OrganoGestor", "text(200)"}, {"UnidadTramitadora", "text(200)"},
                                      {"Organoproponente", "text(200)"}});
                      EjecutarSiFaltaTabla(bd, QStringLiteral("ORGANISMOS"),
                                           QStringLiteral("CREATE TABLE ORGANISMOS(CentreCode TEXT(200),Name TEXT(200),"
                                                          "Address TEXT(200),PostCode TEXT(200),Town TEXT(200),"
                                                          "Province TEXT(200),CountryCode TEXT(200))"));
                  }});
}

bool CamposTbai()
{
    return EjecutarPaso({QStringLiteral("CamposTbai"), ModoPaso::RegistrarIgual, true, [](dao::Database& bd) {
                      Columnas cadena = {{"tbai", "text(250)"}};
                      cadena.insert(cadena.end(), columnasCadena.begin(), columnasCadena.end());
                      anadirColumnas(bd, tickets, cadena);
                      anadirColumnas(bd, facturas, cadena);
                      EjecutarSiFaltaTabla(bd, QStringLiteral("tbai"),
                                           QStringLiteral("CREATE TABLE tbai (NumSerieDispositivo TEXT(100), "
                                                          "ClaveRegimenIvaOpTrascendencia TEXT(2))"));
                      EjecutarSiFaltaTabla(bd, QStringLiteral("cadena"),
                                           QStringLiteral("CREATE TABLE cadena (Documento TEXT(20), tbai TEXT(250), "
                                                          "SerieFacturaAnterior TEXT(10), NumFacturaAnterior TEXT(10), "
                                                          "FechaExpedicionFacturaAnterior TEXT(10), "
                                                          "SignatureValueFirmaFacturaAnterior TEXT(240))"));
                  }});
}

bool CamposTbaiFinal()
{
    return EjecutarPaso({QStringLiteral("CamposTbaiFinal"), ModoPaso::RegistrarIgual, true,
                  [](dao::Database& bd) { anadirColumnas(bd, tickets, columnasQr); }});
}

bool crearAplazados()
{
    return EjecutarPaso({QStringLiteral("crearAplazados"), ModoPaso::Seguir, false, [](dao::Database& bd) {
                      EjecutarSiFaltaTabla(
                          bd, QStringLiteral("Aplazados_Cabecera"),
                          QStringLiteral("CREATE TABLE Aplazados_Cabecera (ID AUTOINCREMENT, TipoDocumento VarChar(50), "
                                         "Usuario VarChar(40), accion VarChar(20), FechaMod date, TotalDocumento double, "
                                         "Numero Long, ClienteProveedor Long, SuDocumento VarChar(25), fecha DATE, "
                                         "Observaciones Memo, Representante Long, comision Single, "
                                         "AplicarComision VarChar(15), FormaDePago Long, FechaCaducidad DATE, "
                                         "RealizadoPor VarChar(40), Facturado yesno, Documento VarChar(40), "
                                         "RazonSocial VarChar(80), Domicilio VarChar(40), CodigoPostal Long, "
                                         "Poblacion VarChar(40), Provincia VarChar(25), Pais VarChar(25), "
                                         "Telefono VarChar(17), Notas VarChar(40), Transportista VarChar(40), "
                                         "TipoPortes VarChar(1), DescuentoPP Single, Gastos Single, Portes Single, "
                                         "Moneda integer, PedidoServido Long, Dependiente Long, Retencion Single, "
                                         "Pagado yesno, EntregaCuenta Single, Primary Key(ID))"));
                      EjecutarSiFaltaTabla(
                          bd, QStringLiteral("Aplazados_Lineas"),
                          QStringLiteral("CREATE TABLE Aplazados_Lineas (ID long, Numero Long, Linea Long, "
                                         "Descripcion VarChar(250), Articulo VarChar(40), Coste single, "
                                         "Talla VarChar(15), Color VarChar(15), Cantidad single, Precio single, "
                                         "Descuento single, IVA single, RE single, NumeroSerie VarChar(30), "
                                         "Lote VarChar(25), Caducidad DATE, BeneficioVenta Single)"));
                  }});
}

bool compruebaHistoricoTbai()
{
    return EjecutarPaso({QStringLiteral("compruebaHistoricoTbai"), ModoPaso::Seguir, false, [](dao::Database& bd) {
                      EjecutarSiFaltaTabla(bd, QStringLiteral("Historico_tbai"),
                                           QStringLiteral("CREATE TABLE Historico_tbai (ID AUTOINCREMENT, "
                                                          "urlEnvio VarChar(255), Numero Long, Respuesta Memo, "
                                                          "Primary Key(ID))"));
                  }});
}

bool comprueba_CamposTbaiDatos()
{
    return EjecutarPaso({QStringLiteral("comprueba_CamposTbaiDatos"), ModoPaso::RegistrarIgual, true, [](dao::Database& bd) {
                      anadirColumnas(bd, QStringLiteral("Datos Empresa"),
                                     {{"NombreF", "text(100)"}, {"1apellido", "text(100)"}, {"2apellido", "text(100)"}});
                  }});
}

bool CamposTbaiFinalFactura()
{
    return EjecutarPaso({QStringLiteral("CamposTbaiFinalFactura"), ModoPaso::RegistrarIgual, true,
                  [](dao::Database& bd) { anadirColumnas(bd, facturas, columnasQr); }});
}

bool CamposNumeroTBAI()
{
    return EjecutarPaso({QStringLiteral("CamposNumeroTBAI"), ModoPaso::RegistrarIgual, true, [](dao::Database& bd) {
                      anadirColumnas(bd, tickets, {{"NumFacturaTBAI", "Long"}});
                      anadirColumnas(bd, facturas, {{"NumFacturaTBAI", "Long"}});
                  }});
}

bool crearRegistrosTbai()
{
    return EjecutarPaso({QStringLiteral("crearRegistrosTbai"), ModoPaso::RegistrarIgual, true,
                         [](dao::Database& bd) { CrearTablaSiFalta(bd, esquema::TablaRegistrosTbai()); }});
}

void AnadirRectificativasTbai(dao::Database& bd)
{
    const QString rectificativas = CabeceraDocumento(kRectificativasVenta);
    if (HayTabla(bd, rectificativas)) {
        // Its legal series and number, guarded as the other issued kinds'.
        anadirColumnas(bd, rectificativas, {{"SerieE", "varchar(6)"}, {"NumeroE", "long"}, {"Emitida", "yesno"}});
        bool hay = false;
        for (const dao::Index& i : bd.TableDefinition(rectificativas).Indexes)
            hay = hay || i.Name.compare(esquema::IndiceSerieNumeroEmision(), Qt::CaseInsensitive) == 0;
        if (!hay)
            bd.AppendIndex(rectificativas, esquema::Unico(esquema::IndiceSerieNumeroEmision(),
                                                          {QStringLiteral("SerieE"), QStringLiteral("NumeroE")}));
        // The invoice it rectifies, and why.
        const QString columnas[][2] = {{kColFacturaRectificada, QStringLiteral("long")},
                                       {kColSerieFacturaRectificada, QStringLiteral("varchar(6)")},
                                       {kColNumeroEFacturaRectificada, QStringLiteral("long")},
                                       {kColFechaFacturaRectificada, QStringLiteral("date")},
                                       {kColMotivoRectificacion, QStringLiteral("varchar(2)")}};
        for (const auto& [columna, tipo] : columnas)
            EjecutarSiFaltaColumna(bd, rectificativas, columna,
                                   QStringLiteral("ALTER TABLE [") + rectificativas + QStringLiteral("] ADD [") + columna
                                       + QStringLiteral("] ") + tipo);
        // Its TicketBAI record's chain, identifier and QR, as an invoice's.
        anadirColumnas(bd, rectificativas, columnasCadena);
        anadirColumnas(bd, rectificativas, columnasQr);
        anadirColumnas(bd, rectificativas, {{"NumFacturaTBAI", "Long"}});
    }
    // Room for the rectifying kind's name in the series and the record store.
    CambiarAnchoColumna(bd, QStringLiteral("SeriesFacturacion"), QStringLiteral("Documento"),
                        esquema::kAnchoDocumentoSerie);
    CambiarAnchoColumna(bd, QStringLiteral("RegistrosTbai"), QStringLiteral("Clase"), esquema::kAnchoClaseTbai);
    // Each answer names the kind of its document: a rectifying invoice and
    // a sales invoice may share their number.
    if (HayTabla(bd, QStringLiteral("Historico_tbai")))
        anadirColumnas(bd, QStringLiteral("Historico_tbai"), {{"Clase", "varchar(40)"}});
}

bool camposRectificativasTbai()
{
    return EjecutarPaso({QStringLiteral("camposRectificativasTbai"), ModoPaso::RegistrarIgual, true,
                         AnadirRectificativasTbai});
}

namespace esquema {

// One row per TicketBAI record, written when its ticket or invoice is
// issued and never rewritten but for its sending state: the record and its
// signed text, its identifier, the whole signature value, the row of the
// record it chains to (0 for the first), the moment of issue (an invoice's
// issue time), the territory it was signed for, the sending state
// ("pendiente", "aceptado", "rechazado") with the reason of the last
// failure or rejection, the number of sends tried and the last one, and
// whether its files were written.
dao::TableDef TablaRegistrosTbai()
{
    const auto n = [](const char* t) { return QString::fromUtf8(t); };
    return Tabla(n("RegistrosTbai"),
                 {
                     Contador(n("ID")),
                     Texto(n("Clase"), kAnchoClaseTbai, false),
                     Largo(n("Numero")),
                     Texto(n("SerieE"), 20),
                     Largo(n("NumeroE")),
                     Texto(n("FechaExpedicion"), 10),
                     Fecha(n("Emision")),
                     Entero(n("Territorio")),
                     Memo(n("Registro")),
                     Memo(n("RegistroFirmado")),
                     Texto(n("Identificador"), 50),
                     Memo(n("SignatureValue")),
                     Largo(n("IDAnterior")),
                     Texto(n("Estado"), 20),
                     Memo(n("Motivo")),
                     Largo(n("Intentos")),
                     Fecha(n("UltimoEnvio")),
                     SiNo(n("Ficheros")),
                 },
                 {
                     Clave(n("RTB_ID"), {n("ID")}),
                     Unico(n("RTB_DOC"), {n("Clase"), n("Numero")}),
                     Indice(n("RTB_EST"), {n("Estado")}),
                     Indice(n("RTB_FIC"), {n("Ficheros")}),
                 });
}

} // namespace esquema

} // namespace brv
