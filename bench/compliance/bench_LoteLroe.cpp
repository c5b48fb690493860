// Guards the cost of preparing an LROE batch of 2,000 ticket records (the
// waiting records read from the record store through the database layer,
// the request and its data header built, and the request documents of the
// submissions written with each signed record in Base64) against a floor in
// the same run ("proporcion", at most 1.5): the same signed records read by
// raw SQL and Base64-encoded with Qt. Both sides must reach the same
// figures: the number of records and the length of the last one's Base64.

#include "Proporcion.h"
#include "CrudoSqlite.h"
#include "EmpresaBanco.h"
#include "apoyo/CertificadosPrueba.h"
#include "compliance/tbai/AlmacenTbai.h"
#include "compliance/tbai/LoteLroe.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "platform/dao/Dao.h"
#include "platform/firma/LibreriaFirma.h"
#include "platform/settings/Configuracion.h"
#include "schema/Esquema.h"
#include "schema/Pasos.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

constexpr int kRegistros = 2000;

struct Banco {
    QTemporaryDir dir;
    sqlite3* crudo = nullptr;

    Banco()
    {
        bench::AbrirEmpresaBanco(dir.path());
        bench::PasosTbaiBanco();
        brv::FijarReloj(QDateTime(QDate(2024, 3, 15), QTime(21, 0)));
        brv::GuardarConfiguracion(QStringLiteral("tBai"), QStringLiteral("foral"), QStringLiteral("1"));
        brv::GuardarConfiguracion(QStringLiteral("face"), QStringLiteral("Persona"), QStringLiteral("Juridica"));

        // One real signed ticket record, kept 2,000 times as the day's tickets.
        pruebas::AutoridadPrueba autoridad(QStringLiteral("Autoridad del banco"));
        const QString pfx = dir.filePath(QStringLiteral("empresa.pfx"));
        pruebas::EscribirFichero(pfx, autoridad.emitir(QStringLiteral("Peluquería Centro SL")).pkcs12(QStringLiteral("x")));
        const brv::firma::Certificado cert = brv::firma::AbrirCertificado(pfx, QStringLiteral("x"));
        dao::Database& bd = brv::BaseDatosEmpresaAbierta;
        bd.Execute(QStringLiteral("INSERT INTO [Datos Empresa] ([Codigo], [NIF], [Razon Social], [Año]) "
                                  "VALUES (1, 'B12345678', 'Peluquería Centro S.L.', 2024)"));
        bd.Execute(QStringLiteral("INSERT INTO [Cabecera Tickets de Venta] ([Numero], [SerieE], [NumeroE], [Fecha], "
                                  "[Hora], [Moneda]) VALUES (10000001, 'FS24', 1, ?, ?, 2)"),
                   {QDateTime(QDate(2024, 3, 15), QTime()), QDateTime(QDate(1899, 12, 30), QTime(9, 15, 7))});
        bd.Execute(QStringLiteral("INSERT INTO [Lineas Tickets de Venta] ([Numero], [Linea], [Articulo], [Descripcion], "
                                  "[Cantidad], [Precio], [IVA], [Descuento]) "
                                  "VALUES (10000001, 1, 'CORTE', 'Corte señora', 1, 12.25, 21, 0)"));
        brv::AjustesImportes importes;
        importes.TiposIVA = {0, 21, 10, 4, 0};
        const brv::ContextoEmisionTbai contexto{brv::AjustesTbai::Leer(), importes, &cert, brv::Ahora()};
        const brv::RegistroTbaiGuardado modelo = bd.Transaccion(
            [&] { return brv::EmitirRegistroTbai(bd, brv::kClaseTicketsTbai, 10000001, contexto); });
        bd.Transaccion([&] {
            for (int i = 2; i <= kRegistros; ++i)
                bd.Execute(QStringLiteral("INSERT INTO [RegistrosTbai] ([Clase], [Numero], [SerieE], [NumeroE], "
                                          "[FechaExpedicion], [Emision], [Territorio], [Registro], [RegistroFirmado], "
                                          "[Identificador], [IDAnterior], [Estado], [Intentos], [Ficheros]) "
                                          "VALUES (?, ?, 'FS24', ?, '15-03-2024', ?, 1, ?, ?, ?, ?, ?, 0, True)"),
                           {brv::kClaseTicketsTbai, 10000000 + i, i, brv::Ahora(), QString::fromUtf8(modelo.registro),
                            QString::fromUtf8(modelo.firmado).replace(QStringLiteral("<NumFactura>1<"),
                                                                      QStringLiteral("<NumFactura>%1<").arg(i)),
                            modelo.identificador, i - 1, brv::kTbaiPendiente});
        });
        crudo = bench::AbrirCrudoLectura(bd.Name());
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

// The batch as it is prepared before the first submission leaves.
std::vector<double> nuestro()
{
    dao::Database& bd = brv::BaseDatosEmpresaAbierta;
    brv::DatosEnvioLore datos;
    datos.carpeta = banco().dir.filePath(QStringLiteral("01/Tbai/Lore/Tickets/15032024210000"));
    datos.modelo = QStringLiteral("240");
    datos.nombreFichero = QStringLiteral("TAVUNE_240");
    datos.ejercicio = QStringLiteral("2024");
    const brv::ObjetoDiccionario peticion = brv::PeticionLore(bd, datos);
    const std::vector<brv::ParteLroe> partes = brv::PrepararPartesLroe(bd, true, *peticion);
    // The records, and the Base64 of the last one: what lies between its tags.
    double registros = 0;
    for (const brv::ParteLroe& p : partes)
        registros += double(p.registros.size());
    const QByteArray& ultima = partes.back().peticion;
    const qsizetype desde = ultima.lastIndexOf("<TicketBai>") + 11;
    return {registros, double(ultima.indexOf("</TicketBai>", desde) - desde)};
}

// The floor: the signed records by raw SQL, each Base64-encoded by Qt.
std::vector<double> suelo()
{
    sqlite3_stmt* st = bench::PrepararCrudo(banco().crudo, "SELECT RegistroFirmado FROM RegistrosTbai WHERE Estado = "
                                                           "'pendiente' AND Clase = 'Tickets de Venta' ORDER BY ID");
    double registros = 0, ultima = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QByteArray firmado(static_cast<const char*>(sqlite3_column_blob(st, 0)), sqlite3_column_bytes(st, 0));
        const QByteArray b = firmado.toBase64();
        benchmark::DoNotOptimize(b.constData());
        ++registros;
        ultima = double(b.size());
    }
    sqlite3_finalize(st);
    return {registros, ultima};
}

void BM_LoteLroe2000Tickets(benchmark::State& estado)
{
    banco();
    bench::Proporcion(estado, bench::Meta{1.5}, nuestro, suelo);
}

BENCHMARK(BM_LoteLroe2000Tickets)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
