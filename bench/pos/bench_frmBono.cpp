// Guards: opening the customer credit entry frmBono (its load: all customers
// in its customer list, the tills, the payment methods, the rates and the
// preselection of the customer and till used last) in a company of 50,000
// customers takes at most 1.5 times as long as filling the same customer
// model directly, in the same iteration. Both sides must give the same
// customer count and the same preselected customer row.

#include "core/Dialogos.h"
#include "core/ModEmpresa.h"
#include "core/ModGlobales.h"
#include "platform/settings/Configuracion.h"
#include "pos/modTicketPantalla.h"
#include "pos/ventanas/frmBono.h"
#include "schema/Esquema.h"

#include "Proporcion.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include "Principal.h"

namespace {

constexpr int kClientesBono = 50000;
constexpr int kClienteRecordado = 43210;

// Counts the message boxes (none is expected) and answers each at once.
class DialogosContados : public brv::ProveedorDialogos {
public:
    int vistos = 0;
    brv::RespuestaDialogo mostrar(const brv::PeticionDialogo&) override
    {
        ++vistos;
        return {};
    }
};

struct EmpresaBono {
    QTemporaryDir carpeta;
    EmpresaBono()
    {
        qputenv("BRINVALOTO_DATA", carpeta.path().toUtf8());
        dao::Database bd = dao::Database::CreateDatabase(carpeta.filePath(QStringLiteral("01.MDB")));
        brv::esquema::CrearTablas(bd, brv::esquema::TablasEmpresa());
        bd.Transaccion([&] {
            for (int i = 1; i <= kClientesBono; ++i)
                bd.Execute(QStringLiteral("INSERT INTO [Clientes] ([Codigo],[Razon Social]) VALUES (?,?)"),
                           {i, QStringLiteral("CLIENTE NÚMERO %1").arg(i)});
            for (int i = 1; i <= 4; ++i) {
                bd.Execute(QStringLiteral("INSERT INTO [Cajas] ([Codigo],[Nombre]) VALUES (?,?)"),
                           {i, QStringLiteral("Caja %1").arg(i)});
                bd.Execute(QStringLiteral("INSERT INTO [Formas de Pago] ([Codigo],[Nombre],[Mostrar en TPV]) VALUES (?,?,-1)"),
                           {i, QStringLiteral("Forma %1").arg(i)});
            }
        });
        bd.Close();
        brv::FicheroEmpresa = QStringLiteral("01.MDB");
        brv::BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(brv::FicheroEmpresa);
        brv::GuardarConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimoCliente"),
                                  QString::number(kClienteRecordado));
        brv::GuardarConfiguracion(QStringLiteral("Tickets"), QStringLiteral("UltimaCaja"), QStringLiteral("2"));
    }
};

EmpresaBono& DatosBono()
{
    static EmpresaBono e;
    return e;
}

void BM_AbrirBono(benchmark::State& estado)
{
    DatosBono();
    bench::Proporcion(
        estado, bench::Meta{1.5},
        [] {
            brv::frmBono v;
            return std::vector<double>{double(v.comCliente->count()), double(v.comCliente->currentIndex())};
        },
        [] {
            brv::ModeloClientes modelo;
            modelo.Cargar(brv::AbrirBaseDatosEmpresaAbierta());
            return std::vector<double>{double(modelo.rowCount()), double(modelo.FilaDeCodigo(kClienteRecordado))};
        },
        [] {});
}

BENCHMARK(BM_AbrirBono)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Settings of this run stay in a folder of its own.
    QTemporaryDir ajustes;
    brv::UsarCarpetaConfiguracion(ajustes.path());
    auto* dialogos = new DialogosContados;
    brv::InstalarProveedorDialogos(std::unique_ptr<brv::ProveedorDialogos>(dialogos));
    benchmark::Initialize(&argc, argv);
    const int estado = bench::EjecutarBenchmarks();
    // The company closes while the program's own statics still stand.
    brv::BaseDatosEmpresaAbierta.Close();
    if (dialogos->vistos != 0)
        std::fprintf(stderr, "the credit entry showed %d message boxes while opening\n", dialogos->vistos);
    return dialogos->vistos == 0 ? estado : 1;
}
