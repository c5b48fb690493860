// A remittance's bank file and its receipts, so that a receipt is debited
// once: the receipts taken, the file written and the receipts marked with
// its name; the answer that makes them paid; the receipts another file
// holds or that changed, which refuse the remittance whole; a run stopped
// after taking its receipts or after its file, settled and told by the
// next; two workstations remitting the same receipts at once; and a run
// killed in its own process between its file and its marks.

#include "ApoyoTesoreria.h"
#include "apoyo/CertificadosPrueba.h" // EscribirFichero
#include "apoyo/ProcesosHijos.h"
#include "core/LimitesValores.h"
#include "core/ModGlobales.h"
#include "core/Reloj.h"
#include "platform/CerrojoProceso.h"
#include "treasury/EmisionRemesa.h"
#include "treasury/Sepa1914.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <map>

using namespace brv;

namespace {

const QDate kCobro(2025, 1, 20);

QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

ListaRecibosRemesa Seleccion(dao::Database& bd, const QString& estado)
{
    return SeleccionarRecibosRemesa(bd, estado, QDate(2025, 1, 1), QDate(2025, 1, 31)).recibos;
}

// The receipts in a bank file, by the invoice of each debit (a receipt n
// of the examples is of invoice 100 + n).
QStringList RecibosDelFichero(const QByteArray& bytes)
{
    QStringList r;
    for (const QByteArray& linea : bytes.split('\n'))
        if (linea.startsWith("03"))
            r << QString::number(linea.mid(441, 140).trimmed().mid(11).toInt() - 100);
    return r;
}

class EmisionRemesaPrueba : public pruebas::ConTesoreria {
protected:
    QString ruta(const QString& nombre) const { return dir.filePath(nombre); }
    ResultadoRemesa emitir(const ListaRecibosRemesa& recibos, const QString& nombre, const QByteArray& bytes = "uno\r\n")
    {
        return EmitirRemesa(empresa->bd(), recibos, bytes, ruta(nombre), kCobro);
    }
    // Number, state, remarks and remittance of every receipt.
    QStringList recibos() { return filas("Recibos de Clientes", {"Numero Recibo", "Estado", "Observaciones", "Numero Remesa"}); }
    QStringList remesas() { return filas("Remesas Bancarias", {"Numero", "Fichero", "Situacion"}); }
    // The receipts a remittance holds, in number order.
    QStringList recibosDeRemesa(qint32 remesa)
    {
        QStringList r;
        empresa->bd().CadaFila("SELECT [Numero Recibo] FROM [Recibos de Clientes] WHERE [Numero Remesa] = ? "
                               "ORDER BY [Numero Recibo]",
                               {remesa}, [&r](const dao::FilaLeida& f) { r << f.value(0).toString(); });
        return r;
    }
    static ListaRecibosRemesa solo(const ListaRecibosRemesa& todos, const QStringList& numeros)
    {
        ListaRecibosRemesa r;
        for (const ReciboRemesa& x : todos)
            if (numeros.contains(x.NumeroRecibo))
                r.push_back(x);
        return r;
    }
    // The note of a file sent on 20-01-2025.
    static QString nota(const char* fichero)
    {
        return "Inlcuido en la remesa del día: 20-01-2025 Con el nombre de fichero: '" + QString::fromUtf8(fichero) + "'";
    }
    QTemporaryDir dir;
};

// ------------------------------------------------------------------ the main road

TEST_F(EmisionRemesaPrueba, ARemittanceMarksItsReceiptsWithItsFileAndNoOtherTakesThemUntilPutBackInPending)
{
    recibo(1, 10, 7, 20, QStringLiteral("Pendiente"), {{"Observaciones", "Llamar antes."}});
    recibo(2, 10, 12, 20, QStringLiteral("Pagado"), {{"Historico", 4}}); // counted in a cash closing
    recibo(3, 10, 12, 20);
    const ListaRecibosRemesa todos = Seleccion(empresa->bd(), "Todos");
    const ResultadoRemesa r = emitir(solo(todos, {"1", "2"}), "Remesa");
    ASSERT_TRUE(r.rechazos.isEmpty()) << r.rechazos.join('\n').toStdString();
    EXPECT_TRUE(r.marcada);
    EXPECT_EQ(r.numero, 1);
    EXPECT_TRUE(r.interrumpidas.empty());
    EXPECT_EQ(leer(ruta("Remesa")), "uno\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Remesa"});
    EXPECT_EQ(remesas(), QStringList{"1|" + ruta("Remesa") + "|Generada"});
    // The closing's figures stand: its receipt keeps its state and gets the note.
    EXPECT_EQ(recibos(), (QStringList{"1|Remesa|Llamar antes." + nota("Remesa") + "|1", "2|Pagado|" + nota("Remesa") + "|1",
                                      "3|Pendiente||"}));

    // Paid: the receipts still in "Remesa".
    MarcarRemesaPagada(empresa->bd(), r.numero);
    EXPECT_EQ(recibos().first(), "1|Pagado|Llamar antes." + nota("Remesa") + "|1");

    // Listed again with every state, it is refused: a file holds it.
    const QStringList antes = empresa->volcado();
    const ResultadoRemesa otra = emitir(solo(Seleccion(empresa->bd(), "Todos"), {"1", "3"}), "Otra");
    EXPECT_EQ(otra.rechazos, QStringList{"Recibo 1: ya está en el fichero " + QDir::toNativeSeparators(ruta("Remesa"))
                                         + "; para cobrarlo otra vez, póngalo antes en Pendiente en la ventana de "
                                           "recibos."});
    EXPECT_EQ(otra.numero, 0);
    EXPECT_FALSE(QFile::exists(ruta("Otra")));
    EXPECT_EQ(empresa->volcado(), antes);

    // Put back in "Pendiente" (the bank returned it), it goes into a new
    // file, and its remarks keep a line of each remittance.
    empresa->bd().Execute("UPDATE [Recibos de Clientes] SET [Estado] = 'Pendiente' WHERE [Numero Recibo] = 1");
    const ResultadoRemesa nueva = emitir(solo(Seleccion(empresa->bd(), "Pendiente"), {"1"}), "Otra");
    ASSERT_TRUE(nueva.rechazos.isEmpty()) << nueva.rechazos.join('\n').toStdString();
    EXPECT_EQ(nueva.numero, 2);
    EXPECT_EQ(recibos().first(), "1|Remesa|Llamar antes." + nota("Remesa") + nota("Otra") + "|2");
}

// ------------------------------------------------------------------ refusals

TEST_F(EmisionRemesaPrueba, AReceiptThatCannotBeTakenRefusesTheRemittanceWholeAndWritesNothing)
{
    const auto tres = [this] {
        recibo(1, 10, 7, 20);
        recibo(2, 10, 12, 20);
        recibo(3, 10, 12, 20);
    };
    tres();
    empresa->insertar("Remesas Bancarias", {{"Numero", 7}, {"Fichero", ruta("Vieja")}, {"Situacion", "Interrumpida"}});
    struct Caso {
        const char* nombre;
        const char* sql; // what happened since the list was shown
        QStringList rechazos;
    };
    const Caso casos[] = {
        {"another workstation remitted it", "UPDATE [Recibos de Clientes] SET [Estado] = 'Remesa' WHERE [Numero Recibo] = 2",
         {"Recibo 2: ha cambiado desde que se mostró la lista (ahora está en estado Remesa); vuelva a mostrarla."}},
        {"it was deleted", "DELETE FROM [Recibos de Clientes] WHERE [Numero Recibo] = 1", {"Recibo 1: ya no existe."}},
        // The file was built from the list: a receipt edited since would be
        // debited for what it no longer says.
        {"another workstation changed its amount", "UPDATE [Recibos de Clientes] SET [Importe] = 12 WHERE [Numero Recibo] = 2",
         {"Recibo 2: ha cambiado desde que se mostró la lista (el importe); vuelva a mostrarla."}},
        {"its account and its due date changed",
         "UPDATE [Recibos de Clientes] SET [Cuenta] = '0200051333', [Vencimiento] = #01/21/2025# WHERE [Numero Recibo] = 1",
         {"Recibo 1: ha cambiado desde que se mostró la lista (la cuenta y el vencimiento); vuelva a mostrarla."}},
        {"a remittance of it stopped with no file",
         "UPDATE [Recibos de Clientes] SET [Estado] = 'Remesa', [Numero Remesa] = 7 WHERE [Numero Recibo] = 3",
         {"Recibo 3: su remesa, la del fichero " + QDir::toNativeSeparators(ruta("Vieja"))
          + ", se interrumpió sin que conste el fichero; compruebe con el banco si se cobró y, para cobrarlo otra "
            "vez, póngalo antes en Pendiente en la ventana de recibos."}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const ListaRecibosRemesa listados = Seleccion(empresa->bd(), "Pendiente");
        empresa->bd().Execute(QString::fromUtf8(c.sql));
        const QStringList antes = empresa->volcado();
        const ResultadoRemesa r = emitir(listados, "Remesa");
        EXPECT_EQ(r.rechazos, c.rechazos);
        EXPECT_EQ(r.numero, 0);
        EXPECT_EQ(empresa->volcado(), antes);
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        empresa->bd().Execute("DELETE FROM [Recibos de Clientes]");
        tres();
    }

    // A file name with a control character, and a folder that is not there:
    // refused, naming the field or the file, with nothing written.
    const ListaRecibosRemesa listados = Seleccion(empresa->bd(), "Pendiente");
    const QStringList antes = empresa->volcado();
    try {
        emitir(listados, QString::fromUtf8("Re\0mesa", 7));
        ADD_FAILURE() << "a name with NUL";
    } catch (const DatoNoValido& e) {
        EXPECT_EQ(e.descripcion(), "El nombre del fichero tiene un carácter que no se puede guardar.");
    }
    try {
        EmitirRemesa(empresa->bd(), listados, "uno", dir.filePath("no/existe/Remesa"), kCobro);
        ADD_FAILURE() << "a folder that is not there";
    } catch (const ErrorNumerado& e) {
        EXPECT_TRUE(e.descripcion().startsWith("No se ha podido escribir el fichero")) << e.descripcion().toStdString();
    }
    EXPECT_EQ(empresa->volcado(), antes);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// ------------------------------------------------------------------ a run stopped

// A run stopped after it took its receipts (no file yet), after its file
// took its place (its receipts not yet marked), or whose file was replaced
// since by another of the same name: the next run settles it and tells it,
// naming the file and its receipts, and never sends them again.
TEST_F(EmisionRemesaPrueba, ARunStoppedHalfwayIsSettledAndToldByTheNextAndItsReceiptsAreNotSentAgain)
{
    struct Caso {
        const char* nombre;
        EtapaRemesa parada;
        bool reemplazado;
        bool entero;
        QString nota;
    };
    const Caso casos[] = {
        {"stopped before its file", EtapaRemesa::Reclamada, false, false,
         "Remesa interrumpida del día: 20-01-2025 Con el nombre de fichero: 'Remesa' (no consta que el fichero llegara "
         "a generarse: compruebe con el banco si se cobró)"},
        {"stopped after its file", EtapaRemesa::FicheroPuesto, false, true, nota("Remesa")},
        {"stopped after its file, replaced since", EtapaRemesa::FicheroPuesto, true, false,
         "Remesa interrumpida del día: 20-01-2025 Con el nombre de fichero: 'Remesa' (no consta que el fichero llegara "
         "a generarse: compruebe con el banco si se cobró)"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const int a = ++n * 10, b = a + 1, otro = a + 2;
        recibo(a, 10, 7, 20);
        recibo(b, 10, 12, 20);
        recibo(otro, 10, 12, 20);
        const ListaRecibosRemesa listados = Seleccion(empresa->bd(), "Pendiente");
        FijarEtapaRemesa([&c](EtapaRemesa e) {
            if (e == c.parada)
                throw std::runtime_error("stopped");
        });
        EXPECT_THROW(emitir(solo(listados, {QString::number(a), QString::number(b)}), "Remesa"), std::runtime_error);
        FijarEtapaRemesa({});
        if (c.reemplazado)
            pruebas::EscribirFichero(ruta("Remesa"), "otro fichero");

        // The next run, on all three: it tells the stopped one and takes none of its receipts.
        const ResultadoRemesa r = emitir(listados, "Siguiente");
        ASSERT_EQ(r.interrumpidas.size(), 1u);
        const RemesaInterrumpida& i = r.interrumpidas.front();
        EXPECT_EQ(i.fichero, ruta("Remesa"));
        EXPECT_EQ(i.recibos, (QStringList{QString::number(a), QString::number(b)}));
        EXPECT_EQ(i.ficheroEntero, c.entero);
        EXPECT_EQ(i.fechaCobro, kCobro);
        const QString fichero = QDir::toNativeSeparators(ruta("Remesa"));
        const QString motivo =
            c.entero ? "ya está en el fichero " + fichero
                           + "; para cobrarlo otra vez, póngalo antes en Pendiente en la ventana de recibos."
                     : "su remesa, la del fichero " + fichero
                           + ", se interrumpió sin que conste el fichero; compruebe con el banco si se cobró y, para "
                             "cobrarlo otra vez, póngalo antes en Pendiente en la ventana de recibos.";
        EXPECT_EQ(r.rechazos, (QStringList{QStringLiteral("Recibo %1: ").arg(a) + motivo,
                                           QStringLiteral("Recibo %1: ").arg(b) + motivo}));
        EXPECT_FALSE(QFile::exists(ruta("Siguiente")));
        for (int x : {a, b})
            EXPECT_TRUE(recibos().contains(QStringLiteral("%1|Remesa|%2|%3").arg(x).arg(c.nota).arg(i.numero)));
        // Listed again, the stopped one's receipts are not among the pending ones.
        const ResultadoRemesa s = emitir(Seleccion(empresa->bd(), "Pendiente"), "Siguiente");
        ASSERT_TRUE(s.rechazos.isEmpty()) << s.rechazos.join('\n').toStdString();
        EXPECT_TRUE(s.interrumpidas.empty());
        EXPECT_EQ(recibosDeRemesa(s.numero), QStringList{QString::number(otro)});
        QFile::remove(ruta("Remesa"));
        QFile::remove(ruta("Siguiente"));
    }
    EXPECT_EQ(TextoRemesasInterrumpidas({{1, "/b/Remesa", kCobro, {"1", "2"}, true},
                                         {2, "/b/Otra", kCobro, {"5"}, false}}),
              QDir::toNativeSeparators("La remesa del fichero /b/Remesa") +
                  " se interrumpió después de generar el fichero; sus recibos quedan en estado Remesa, como incluidos "
                  "en él. Recibos: 1, 2.\n\n" +
                  QDir::toNativeSeparators("La remesa del fichero /b/Otra") +
                  " se interrumpió y no consta que el fichero llegara a generarse. Sus recibos no se envían otra vez "
                  "y quedan en estado Remesa: compruebe con el banco si se cobraron y, para cobrarlos de nuevo, "
                  "póngalos en Pendiente en la ventana de recibos. Recibos: 5.");
}

// While another run holds the company's remittances (another workstation
// writing its file), a run waits for it, and tells it when it does not end.
TEST_F(EmisionRemesaPrueba, ARunWaitsForAnotherThatHoldsTheRemittancesAndSaysSoWhenItDoesNotEnd)
{
    recibo(1, 10, 7, 20);
    CerrojoProceso otro(CerrojoRemesas(empresa->bd()));
    ASSERT_EQ(otro.tomar(), CerrojoProceso::Resultado::Tomado);
    FijarEsperaRemesas(200);
    const QStringList antes = empresa->volcado();
    try {
        emitir(Seleccion(empresa->bd(), "Pendiente"), "Remesa");
        ADD_FAILURE() << "two runs at once";
    } catch (const ErrorNumerado& e) {
        EXPECT_EQ(e.descripcion(), "Otra remesa se está generando en este momento (en esta ventana, en otra o en otro "
                                   "puesto); espere a que termine y vuelva a procesar.");
    }
    EXPECT_EQ(empresa->volcado(), antes);
    otro.soltar();
    EXPECT_TRUE(emitir(Seleccion(empresa->bd(), "Pendiente"), "Remesa").marcada);
    FijarEsperaRemesas(-1);
}

// ------------------------------------------------------------------ two processes

// The other processes of the tests below: a workstation on the test's data
// folder.
dao::Database AbrirEmpresaHijo(const QString& carpeta)
{
    qputenv("BRINVALOTO_DATA", carpeta.toUtf8());
    FicheroEmpresa = QStringLiteral("01.MDB");
    BaseDatosEmpresaAbierta = dao::Database::OpenDatabase(QDir(carpeta).filePath("01.MDB"));
    EmpresaNIF = QStringLiteral("B12345678");
    MonedaPrincipal = 2;
    CambioMonedaSecundaria = 166.386;
    FijarReloj(QDateTime(QDate(2025, 1, 15), QTime(10, 30)));
    return BaseDatosEmpresaAbierta;
}

// Remits the pending receipts, a few at a time in an order of its own, as
// a user at a second workstation would, until none is left.
TEST(RemesaProceso, DISABLED_RemesaLoPendiente)
{
    const QString carpeta = qEnvironmentVariable("BRV_REMESA_HIJO");
    ASSERT_FALSE(carpeta.isEmpty());
    dao::Database bd = AbrirEmpresaHijo(carpeta);
    const QString prefijo = qEnvironmentVariable("BRV_REMESA_PREFIJO");
    QRandomGenerator azar(quint32(QCoreApplication::applicationPid()));
    const QDateTime fin = QDateTime::currentDateTime().addSecs(120);
    for (int k = 1; QDateTime::currentDateTime() < fin; ++k) {
        ListaRecibosRemesa pendientes = Seleccion(bd, "Pendiente");
        if (pendientes.empty())
            break;
        std::shuffle(pendientes.begin(), pendientes.end(), azar);
        pendientes.resize(std::min<size_t>(pendientes.size(), 4));
        const FicheroRemesa f = ConstruirRemesaSepa(bd, pruebas::AcreedorPrueba(), pendientes, EmpresaNIF, Ahora(), 2, 166.386);
        ASSERT_TRUE(f.errores.isEmpty()) << f.errores.join('\n').toStdString();
        EmitirRemesa(bd, pendientes, BytesFicheroBanco(f.registros),
                     QDir(carpeta).filePath(QStringLiteral("banco/%1-%2").arg(prefijo).arg(k)), kCobro);
    }
    bd.Close();
}

// Two workstations remitting the same pending receipts at once, each a few
// at a time: every receipt goes into one bank file, and every file's
// receipts are marked with its name.
TEST_F(EmisionRemesaPrueba, TwoWorkstationsRemittingTheSameReceiptsPutEachIntoOneFile)
{
    constexpr int kRecibos = 60;
    for (int n = 1; n <= kRecibos; ++n)
        recibo(n, 10 + n, n % 2 ? 7 : 12, 20);
    QDir(empresa->carpeta()).mkpath("banco");
    empresa->bd().Close();
    pruebas::EjecutarEnProcesos(QStringLiteral("RemesaProceso.DISABLED_RemesaLoPendiente"),
                                {{{"BRV_REMESA_HIJO", empresa->carpeta()}, {"BRV_REMESA_PREFIJO", "A"}},
                                 {{"BRV_REMESA_HIJO", empresa->carpeta()}, {"BRV_REMESA_PREFIJO", "B"}}});

    const QDir banco(empresa->ruta("banco"));
    std::map<QString, QStringList> ficherosDe; // receipt → the files that hold it
    std::map<QString, QStringList> recibosDe;  // file → its receipts, in number order
    for (const QString& nombre : banco.entryList(QDir::Files)) {
        QStringList r = RecibosDelFichero(leer(banco.filePath(nombre)));
        std::sort(r.begin(), r.end(), [](const QString& x, const QString& y) { return x.toInt() < y.toInt(); });
        for (const QString& x : r)
            ficherosDe[x] << nombre;
        recibosDe[nombre] = r;
    }
    EXPECT_EQ(ficherosDe.size(), size_t(kRecibos));
    for (const auto& [recibo, ficheros] : ficherosDe)
        EXPECT_EQ(ficheros.size(), 1) << "receipt " << recibo.toStdString() << " in " << ficheros.join(", ").toStdString();
    // Each file, as its remittance records it, holds the receipts marked with it.
    std::map<QString, QStringList> marcados;
    empresa->bd().CadaFila("SELECT R.[Numero Recibo], R.[Estado], R.[Observaciones], M.[Fichero], M.[Situacion] "
                           "FROM [Recibos de Clientes] AS R LEFT JOIN [Remesas Bancarias] AS M "
                           "ON M.[Numero] = R.[Numero Remesa] ORDER BY R.[Numero Recibo]",
                           {}, [&](const dao::FilaLeida& f) {
                               const QString nombre = QFileInfo(f.value(3).toString()).fileName();
                               marcados[nombre] << f.value(0).toString();
                               EXPECT_EQ(f.value(1).toString(), "Remesa") << f.value(0).toString().toStdString();
                               EXPECT_EQ(f.value(2).toString(), nota(qPrintable(nombre)));
                               EXPECT_EQ(f.value(4).toString(), "Generada");
                           });
    EXPECT_EQ(marcados, recibosDe);
}

// A run killed in its own process between its file and its marks: the file
// stands with its receipts taken for it, the next run marks them as in it
// and tells it, and none of them goes into another file.
TEST(RemesaProceso, DISABLED_RemesaHastaQueLoMatan)
{
    const QString carpeta = qEnvironmentVariable("BRV_REMESA_HIJO");
    ASSERT_FALSE(carpeta.isEmpty());
    dao::Database bd = AbrirEmpresaHijo(carpeta);
    const ListaRecibosRemesa pendientes = Seleccion(bd, "Pendiente");
    const FicheroRemesa f = ConstruirRemesaSepa(bd, pruebas::AcreedorPrueba(), pendientes, EmpresaNIF, Ahora(), 2, 166.386);
    ASSERT_TRUE(f.errores.isEmpty()) << f.errores.join('\n').toStdString();
    FijarEtapaRemesa([](EtapaRemesa e) {
        if (e != EtapaRemesa::FicheroPuesto)
            return;
        pruebas::EscribirFichero(qEnvironmentVariable("BRV_REMESA_MARCA"), "parado");
        QThread::sleep(60);
    });
    EmitirRemesa(bd, pendientes, BytesFicheroBanco(f.registros), QDir(carpeta).filePath("Remesa"), kCobro);
    ADD_FAILURE() << "the run was to be killed before it ended";
}

TEST_F(EmisionRemesaPrueba, ARunKilledBetweenItsFileAndItsMarksIsToldByTheNextAndNotSentAgain)
{
    recibo(1, 10, 7, 20);
    recibo(2, 20, 12, 20);
    const QString marca = empresa->ruta("hijo-parado");
    pruebas::MatarAlLlegar(QStringLiteral("RemesaProceso.DISABLED_RemesaHastaQueLoMatan"),
                           {{"BRV_REMESA_HIJO", empresa->carpeta()}, {"BRV_REMESA_MARCA", marca}}, marca);
    // The file stands, whole; its receipts are taken for it, not yet marked.
    const QString fichero = empresa->ruta("Remesa");
    EXPECT_EQ(RecibosDelFichero(leer(fichero)), (QStringList{"1", "2"}));
    EXPECT_EQ(remesas(), QStringList{"1|" + fichero + "|En curso"});
    EXPECT_EQ(recibos(), (QStringList{"1|Pendiente||1", "2|Pendiente||1"}));

    // The next run, with both receipts still listed as pending.
    recibo(3, 30, 7, 20);
    const ResultadoRemesa r = emitir(Seleccion(empresa->bd(), "Pendiente"), "Siguiente");
    ASSERT_EQ(r.interrumpidas.size(), 1u);
    EXPECT_TRUE(r.interrumpidas.front().ficheroEntero);
    EXPECT_EQ(r.interrumpidas.front().recibos, (QStringList{"1", "2"}));
    EXPECT_EQ(r.rechazos.size(), 2);
    EXPECT_EQ(recibos(), (QStringList{"1|Remesa|" + nota("Remesa") + "|1", "2|Remesa|" + nota("Remesa") + "|1",
                                      "3|Pendiente||"}));
    const ResultadoRemesa s = emitir(Seleccion(empresa->bd(), "Pendiente"), "Siguiente",
                                     BytesFicheroBanco(ConstruirRemesaSepa(empresa->bd(), pruebas::AcreedorPrueba(),
                                                                           Seleccion(empresa->bd(), "Pendiente"),
                                                                           EmpresaNIF, Ahora(), 2, 166.386)
                                                           .registros));
    ASSERT_TRUE(s.marcada);
    EXPECT_EQ(RecibosDelFichero(leer(ruta("Siguiente"))), QStringList{"3"});
}

} // namespace
