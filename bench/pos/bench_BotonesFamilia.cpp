// Guards: switching the ticket screen's article grid to a family of 400
// articles (the family's query and its buttons painted and shown on the
// first page) in a company of 5,000 articles takes at most twice as long as
// the floor: the same family read with the indexed query on raw sqlite3 and
// the same number of plain Qt buttons created with their captions, in the
// same iteration. Each iteration switches between two such families, so
// the grid's buttons are reused as they are on the till. Both sides must
// give the same number of buttons and the same references in order.

#include "core/ModGlobales.h"
#include "platform/dao/Interno.h"
#include "pos/LecturaBotonesTicket.h"
#include "schema/Esquema.h"
#include "ui/RejillaBotonesTactiles.h"

#include "Proporcion.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <memory>

namespace {

constexpr int kArticulos = 5000;
constexpr int kPorFamilia = 400;

struct EmpresaBotones {
    QTemporaryDir carpeta;
    QString fichero;
    EmpresaBotones()
    {
        qputenv("BRINVALOTO_DATA", carpeta.path().toUtf8());
        fichero = carpeta.filePath(QStringLiteral("01.MDB"));
        dao::Database bd = dao::Database::CreateDatabase(fichero);
        brv::esquema::CrearTablas(bd, brv::esquema::TablasEmpresa());
        // Families 1 and 2 hold 400 articles each; the rest are spread over 3 to 14.
        bd.Transaccion([&] {
            for (int i = 1; i <= kArticulos; ++i) {
                const int familia = i <= 2 * kPorFamilia ? 1 + (i - 1) / kPorFamilia : 3 + i % 12;
                bd.Execute(QStringLiteral("INSERT INTO [Articulos] ([Referencia],[Descripcion],[Descripcion Corta],"
                                          "[Familia],[Stock]) VALUES (?,?,?,?,5)"),
                           {QStringLiteral("ART%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("Artículo %1").arg(i),
                            QStringLiteral("SERVICIO %1").arg(i), familia});
            }
        });
        bd.Close();
        brv::FicheroEmpresa = QStringLiteral("01.MDB");
        brv::BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(brv::FicheroEmpresa);
    }
};

// A digest of the references in order, so both sides are compared whole.
double Huella(const QStringList& referencias) { return double(qHash(referencias.join(QLatin1Char('|'))) % 1000000007u); }

void BM_CambiarFamiliaTicket(benchmark::State& estado)
{
    static EmpresaBotones empresa;
    sqlite3* db = nullptr;
    sqlite3_open_v2(empresa.fichero.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_create_collation(db, "ESPANOL", SQLITE_UTF8, nullptr,
                             [](void*, int na, const void* a, int nb, const void* b) {
                                 return dao::interno::compararTexto(static_cast<const char*>(a), na,
                                                                    static_cast<const char*>(b), nb);
                             });
    // The article grid as the screen has it at 1024 × 768.
    QTabWidget pestanas;
    pestanas.resize(565, 390);
    for (int i = 0; i < 13; ++i)
        pestanas.addTab(new QWidget, QString::number(i + 1));
    pestanas.show();
    brv::RejillaBotonesTactiles rejilla(&pestanas, brv::kRejillaArticulos, QStringLiteral("btnArticulo"),
                                       QStringLiteral("btnFlechaSiguiente"), QStringLiteral("btnFlechaAnterior"));
    rejilla.setFactores(1.0129, 1.1066);
    // The floor's buttons, on a page of their own, removed untimed.
    QWidget paginaSuelo;
    paginaSuelo.resize(565, 390);
    paginaSuelo.show();
    std::vector<std::unique_ptr<QPushButton>> botonesSuelo;
    int familia = 2;

    bench::Proporcion(
        estado, bench::Meta{2},
        [&] {
            familia = familia == 1 ? 2 : 1;
            QStringList referencias;
            rejilla.Cargar([&] {
                auto botones = brv::LeerBotonesArticulos(brv::BaseDatosEmpresaAbierta, QString::number(familia), {});
                for (const auto& b : botones)
                    referencias << b.etiqueta;
                return botones;
            });
            return std::vector<double>{double(rejilla.Mostrados()), Huella(referencias)};
        },
        [&] {
            QStringList referencias;
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT Referencia, [Descripcion Corta] FROM Articulos WHERE Familia=? ORDER BY Referencia",
                               -1, &st, nullptr);
            sqlite3_bind_int(st, 1, familia);
            while (sqlite3_step(st) == SQLITE_ROW) {
                referencias << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
                auto b = std::make_unique<QPushButton>(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))), &paginaSuelo);
                b->setGeometry(4, 4, 73, 86);
                b->show();
                botonesSuelo.push_back(std::move(b));
            }
            sqlite3_finalize(st);
            return std::vector<double>{double(botonesSuelo.size()), Huella(referencias)};
        },
        [&] { botonesSuelo.clear(); });
    sqlite3_close_v2(db);
}

BENCHMARK(BM_CambiarFamiliaTicket)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
