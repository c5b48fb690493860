// Guards: the print dialog's search over 50,000 receipts (their description
// holding a text, whatever its capitals; each receipt found printed once,
// the print call itself stubbed) takes at most 1.5 times as long as its
// floor in the same iteration ("proporcion"): reading the searched column
// of every receipt through the raw sqlite3 API and matching the same text.
// Both sides must find the same receipts.

#include "BaseBench.h"
#include "core/ModGlobales.h"
#include "platform/print/Impresoras.h"
#include "printing/ImpresionDocumentos.h"

#include <QString>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRecibos = 50000;
constexpr qint32 kFormato = 1;
const QString kTabla = QStringLiteral("Recibos de Clientes");

struct Recibos : bench::BaseBench {
    Recibos() : BaseBench(brv::esquema::TablasEmpresa())
    {
        const char* nombres[] = {"Mariana Lopez", "Pedro Ruiz", "Susana Gil", "Luis Mora", "ANA Vidal", "Juan Sanz"};
        bd.Transaccion([&] {
            for (int r = 1; r <= kRecibos; ++r)
                bd.Execute(QStringLiteral("INSERT INTO [Recibos de Clientes] ([Numero Recibo],[Factura],[Cliente],"
                                          "[Descripcion],[Importe],[Moneda]) VALUES (?,?,?,?,?,2)"),
                           {r, r / 3, r % 97, QStringLiteral("Recibo %1 de %2").arg(r).arg(nombres[r % 6]),
                            10.0 + r % 50});
            bd.Execute(QStringLiteral("INSERT INTO [Formatos Impresion Documentos] ([Codigo],[Descripcion],[Fichero],"
                                      "[Ticket],[Alto],[Alto Pie],[Alto Cabecera],[Ancho]) "
                                      "VALUES (?,'Recibo',?,0,29.7,5,4,21)"),
                       {kFormato, kTabla});
        });
        brv::BaseDatosEmpresaAbierta = bd;
        brv::FijarConsultaImpresoras([] { return QStringList{QStringLiteral("Oficina")}; });
    }
    ~Recibos() { brv::FijarConsultaImpresoras({}); }
};

void BM_BusquedaEn50000Recibos(benchmark::State& estado)
{
    Recibos recibos;
    bench::Crudo crudo(recibos);
    const QString texto = QStringLiteral("ana");
    brv::PeticionImpresionDocumentos p;
    p.tabla = kTabla;
    p.CodigoFormato = kFormato;
    p.modo = brv::ModoImpresion::Busqueda;
    p.campoBusqueda = QStringLiteral("Descripcion");
    p.textoBusqueda = texto;
    p.posicion = brv::PosicionBusqueda::Contiene;
    bench::Proporcion(
        estado, bench::Meta{1.5},
        [&] {
            double llamadas = 0;
            const brv::ResultadoImpresionDocumentos r =
                brv::ImprimirDocumentos(p, [&](qint32, qint32, brv::SuperficieImpresion*) {
                    ++llamadas;
                    brv::EstadoImpresionDocumento e;
                    e.impreso = true;
                    return e;
                });
            return std::vector<double>{double(r.impresos.size()), llamadas, double(r.motivo.isEmpty())};
        },
        [&] {
            bench::Preparada st(crudo, "SELECT [Descripcion] FROM [Recibos de Clientes]");
            double encontrados = 0;
            while (sqlite3_step(st.get()) == SQLITE_ROW) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
                const QString v = QString::fromUtf8(t, sqlite3_column_bytes(st.get(), 0));
                if (v.contains(texto, Qt::CaseInsensitive))
                    ++encontrados;
            }
            return std::vector<double>{encontrados, encontrados, 1};
        });
}
BENCHMARK(BM_BusquedaEn50000Recibos)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
