// Guards the cost of issuing the TicketBAI record of a 500-line invoice
// (the record built from the stored invoice through the database layer, its
// totals and tax breakdown from the totals engine, signed, identified,
// chained and kept, inside the issuing transaction) against a floor in the
// same run ("proporcion", at most 1.5): the same 500 lines read by raw SQL,
// the same detail elements written with bare libxml2, one signature of the
// result with the same certificate, and the same writes by raw SQL (the
// header's chain and identifier columns, the store's row with the record and
// its signed text) in a transaction rolled back as ours is. Both sides must
// reach the same figures: the number of line details and the invoice total.

#include "Proporcion.h"
#include "CrudoSqlite.h"
#include "EmpresaBanco.h"
#include "apoyo/CertificadosPrueba.h"
#include "compliance/facturae/moduloFace.h"
#include "compliance/tbai/AlmacenTbai.h"
#include "compliance/tbai/DetallesTbai.h"
#include "core/ModGlobales.h"
#include "printing/modImportes.h"
#include "core/Reloj.h"
#include "platform/dao/Dao.h"
#include "platform/firma/LibreriaFirma.h"
#include "platform/settings/Configuracion.h"
#include "platform/xml/DocumentoXml.h"
#include "schema/Esquema.h"
#include "schema/Pasos.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libxml/tree.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int kLineas = 500;
// Where ours writes the identifier, the QR link and the signature value, the
// floor, which works none of them out, writes texts of their lengths.
const std::string kIdentificador = "TBAI-B12345678-150324-0123456789ABC-123";
const std::string kQr = "https://ticketbai.araba.eus/tbai/qrtbai/?id=" + kIdentificador + "&s=F24&nf=1&i=19518.51&cr=123";
const std::string kFirma(344, 'A');
constexpr qint32 kFactura = 7;
const QString kClave = QStringLiteral("banco");

struct Banco {
    QTemporaryDir dir;
    sqlite3* crudo = nullptr;
    std::unique_ptr<brv::firma::Certificado> certificado;

    Banco()
    {
        bench::AbrirEmpresaBanco(dir.path());
        bench::PasosTbaiBanco();
        brv::FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(10, 30)));
        brv::GuardarConfiguracion(QStringLiteral("tBai"), QStringLiteral("LicenciaTbai"),
                                  QStringLiteral("TBAIARbrinvaloto0001"));
        brv::cargarUrlsTbai();

        dao::Database& bd = brv::BaseDatosEmpresaAbierta;
        bd.Transaccion([&] {
            bd.Execute(QStringLiteral("INSERT INTO [Datos Empresa] ([Codigo], [NIF], [Razon Social], [Actividad]) "
                                      "VALUES (1, 'B12345678', 'Peluquería Centro S.L.', 'Peluquería')"));
            bd.Execute(QStringLiteral("INSERT INTO [Clientes] ([Codigo], [Razon Social], [NIF]) "
                                      "VALUES (25, 'Ane Goñi', '12345678Z')"));
            bd.Execute(QStringLiteral("INSERT INTO [Cabecera Facturas de Venta] ([Numero], [SerieE], [NumeroE], "
                                      "[Fecha], [Cliente], [Razon Social], [Moneda], [Descuento PP]) "
                                      "VALUES (?, 'F24', 1, ?, 25, 'Ane Goñi', 2, 0)"),
                       {kFactura, QDateTime(QDate(2024, 3, 15), QTime())});
            for (int i = 1; i <= kLineas; ++i)
                bd.Execute(QStringLiteral("INSERT INTO [Lineas Facturas de Venta] ([Numero], [Linea], [Articulo], "
                                          "[Descripcion], [Cantidad], [Precio], [IVA], [Descuento], [RE]) "
                                          "VALUES (?, ?, ?, ?, ?, ?, 21, 0, 0)"),
                           {kFactura, i, QStringLiteral("ART%1").arg(i), QStringLiteral("Servicio de salón %1").arg(i),
                            double(1 + i % 3), 10.0 + (i % 50) * 0.25});
        });

        pruebas::AutoridadPrueba autoridad(QStringLiteral("Autoridad del banco"));
        const QString pfx = dir.filePath(QStringLiteral("empresa.pfx"));
        pruebas::EscribirFichero(pfx, autoridad.emitir(QStringLiteral("Peluquería Centro SL")).pkcs12(kClave));
        certificado = std::make_unique<brv::firma::Certificado>(brv::firma::AbrirCertificado(pfx, kClave));
        crudo = bench::AbrirCrudoEscritura(bd.Name());
    }
    ~Banco()
    {
        sqlite3_close_v2(crudo);
        brv::BaseDatosEmpresaAbierta.Close();
    }
};

Banco& banco()
{
    static Banco b;
    return b;
}

// The record issued inside a transaction that is rolled back, so that the
// next iteration issues it again.
std::vector<double> nuestro()
{
    dao::Database& bd = brv::BaseDatosEmpresaAbierta;
    const brv::ContextoEmisionTbai contexto{brv::AjustesTbai::Leer(), brv::AjustesImportesEmpresa(),
                                            banco().certificado.get(), brv::Ahora()};
    brv::RegistroTbaiGuardado r;
    bd.BeginTrans();
    r = brv::EmitirRegistroTbai(bd, brv::kClaseFacturasTbai, kFactura, contexto);
    bd.Rollback();
    const QByteArray& x = r.registro;
    const qsizetype desde = x.indexOf("<ImporteTotalFactura>") + 21;
    return {double(x.count("<IDDetalleFactura>")), x.mid(desde, x.indexOf('<', desde) - desde).toDouble()};
}

// A write of the floor run and let go of; one that fails or changes no row stops the run.
void escrito(sqlite3* bd, sqlite3_stmt* st)
{
    if (sqlite3_step(st) != SQLITE_DONE || sqlite3_changes(bd) != 1) {
        std::fprintf(stderr, "%s\n%s\n", sqlite3_sql(st), sqlite3_errmsg(bd));
        std::abort();
    }
    sqlite3_finalize(st);
}

// The floor: the lines by raw SQL, the details with bare libxml2, one
// signature, the writes by raw SQL.
std::vector<double> suelo()
{
    sqlite3* bd = banco().crudo;
    sqlite3_exec(bd, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = bench::PrepararCrudo(bd,
                                            "SELECT Descripcion, Cantidad, Precio, IVA FROM [Lineas Facturas de Venta] "
                                            "WHERE Numero = ?1 ORDER BY Linea");
    sqlite3_bind_int(st, 1, kFactura);
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    xmlNodePtr raiz = xmlNewDocNode(doc, nullptr, BAD_CAST "TicketBai", nullptr);
    xmlDocSetRootElement(doc, raiz);
    xmlSetNs(raiz, xmlNewNs(raiz, BAD_CAST "urn:ticketbai:emision", BAD_CAST "T"));
    xmlNodePtr detalles = xmlNewChild(xmlNewChild(xmlNewChild(raiz, nullptr, BAD_CAST "Factura", nullptr), nullptr,
                                                  BAD_CAST "DatosFactura", nullptr),
                                      nullptr, BAD_CAST "DetallesFactura", nullptr);
    int n = 0;
    double base = 0;
    char texto[64];
    while (sqlite3_step(st) == SQLITE_ROW) {
        const double q = sqlite3_column_double(st, 1), p = sqlite3_column_double(st, 2), iva = sqlite3_column_double(st, 3);
        xmlNodePtr d = xmlNewChild(detalles, nullptr, BAD_CAST "IDDetalleFactura", nullptr);
        xmlNewTextChild(d, nullptr, BAD_CAST "DescripcionDetalle", sqlite3_column_text(st, 0));
        std::snprintf(texto, sizeof texto, "%.2f", q);
        xmlNewTextChild(d, nullptr, BAD_CAST "Cantidad", BAD_CAST texto);
        std::snprintf(texto, sizeof texto, "%.8f", p);
        xmlNewTextChild(d, nullptr, BAD_CAST "ImporteUnitario", BAD_CAST texto);
        std::snprintf(texto, sizeof texto, "%.2f", q * p * (1 + iva / 100));
        xmlNewTextChild(d, nullptr, BAD_CAST "ImporteTotal", BAD_CAST texto);
        base += q * p;
        ++n;
    }
    sqlite3_finalize(st);
    const double total = std::round(base * 1.21 * 100) / 100;
    std::snprintf(texto, sizeof texto, "%.2f", total);
    xmlNewTextChild(xmlNewChild(raiz, nullptr, BAD_CAST "Totales", nullptr), nullptr, BAD_CAST "ImporteTotalFactura",
                    BAD_CAST texto);
    xmlChar* bytes = nullptr;
    int largo = 0;
    xmlDocDumpMemoryEnc(doc, &bytes, &largo, "UTF-8");
    const QByteArray firmado =
        brv::firma::FirmarXml(QByteArray(reinterpret_cast<const char*>(bytes), largo), *banco().certificado,
                              brv::firma::PoliticaTicketBai(brv::firma::Territorio::Araba));
    sqlite3_stmt* cabecera = bench::PrepararCrudo(
        bd, "UPDATE [Cabecera Facturas de Venta] SET SerieFacturaAnterior = '', NumFacturaAnterior = '', "
            "FechaExpedicionFacturaAnterior = '', SignatureValueFirmaFacturaAnterior = 'Singnature', "
            "QrLabel = ?1, QrContenido = ?2, SignatureValue = ?3 WHERE Numero = ?4");
    sqlite3_bind_text(cabecera, 1, kIdentificador.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(cabecera, 2, kQr.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(cabecera, 3, kFirma.c_str(), 250, SQLITE_STATIC);
    sqlite3_bind_int(cabecera, 4, kFactura);
    escrito(bd, cabecera);
    sqlite3_stmt* fila = bench::PrepararCrudo(
        bd, "INSERT INTO RegistrosTbai (Clase, Numero, SerieE, NumeroE, FechaExpedicion, Emision, Territorio, Registro, "
            "RegistroFirmado, Identificador, SignatureValue, IDAnterior, Estado, Motivo, Intentos, Ficheros) "
            "VALUES ('Facturas de Venta', ?1, 'F24', 1, '15-03-2024', '2024-03-15 10:30:00', 1, ?2, ?3, ?4, ?5, 0, "
            "'pendiente', '', 0, 0)");
    sqlite3_bind_int(fila, 1, kFactura);
    sqlite3_bind_text(fila, 2, reinterpret_cast<const char*>(bytes), largo, SQLITE_STATIC);
    sqlite3_bind_text(fila, 3, firmado.constData(), int(firmado.size()), SQLITE_STATIC);
    sqlite3_bind_text(fila, 4, kIdentificador.c_str(), -1, SQLITE_STATIC);
    sqlite3_bind_text(fila, 5, kFirma.c_str(), -1, SQLITE_STATIC);
    escrito(bd, fila);
    sqlite3_exec(bd, "ROLLBACK", nullptr, nullptr, nullptr);
    xmlFree(bytes);
    xmlFreeDoc(doc);
    return {double(n), total};
}

void BM_RegistroTbaiFactura500Lineas(benchmark::State& estado)
{
    banco();
    bench::Proporcion(estado, bench::Meta{1.5}, nuestro, suelo, 1e-9);
}

BENCHMARK(BM_RegistroTbaiFactura500Lineas)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
