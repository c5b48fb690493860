// The norm 19 file CSB19_80: the whole file of a range of receipts against
// one worked from the record tables by hand, read back and checked against
// the receipts, in euros and in pesetas; the values that refuse a file;
// the writer the labels window runs, with its prompts and its messages.

#include "ApoyoTesoreria.h"
#include "apoyo/ImprimirQt.h"
#include "core/ModGlobales.h"
#include "core/RegistroVentanas.h"
#include "treasury/Norma19.h"
#include "treasury/Sepa1914.h"
#include "treasury/ventanas/RegistroTesoreria.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtNumeric>

using namespace brv;

namespace {

// A record built by hand: the fields at their positions (from 1), blanks elsewhere.
QByteArray Registro163(std::initializer_list<std::pair<int, QByteArray>> campos)
{
    // Positions count from 1 and the array from 0, so a field at 89 starts at byte 88. Each
    // replacement is as long as the text it puts in, which keeps the record at 163 bytes as long
    // as the field ends inside it.
    QByteArray r(163, ' ');
    for (const auto& [desde, texto] : campos)
        r.replace(desde - 1, texto.size(), texto);
    return r;
}

// The lines of a file: each ended by CR LF, 163 bytes without it.
QList<QByteArray> Lineas(const QByteArray& bytes)
{
    // A file that ends in a line feed leaves one empty piece after the split. It is checked, as
    // proof that the last record is terminated, and then dropped so that it doesn't count as a
    // record.
    QList<QByteArray> l = bytes.split('\n');
    EXPECT_TRUE(l.last().isEmpty());
    l.removeLast();
    for (QByteArray& x : l) {
        EXPECT_TRUE(x.endsWith('\r'));
        x.chop(1);
        EXPECT_EQ(x.size(), 163);
    }
    return l;
}

// Adds customer 123 to the treasury examples and builds a valid request, so that each test changes
// only the value it is about. Customer 123 has no bank account, and its name has accented letters
// that must take one byte each: in UTF-8 they would take two and shift every field after the name.
class FicheroNorma19Prueba : public pruebas::ConTesoreria {
protected:
    void SetUp() override
    {
        ConTesoreria::SetUp();
        empresa->insertar(QStringLiteral("Clientes"), {{"Codigo", 123}, {"Razon Social", "Peluquería Ñandú S.L."}});
    }
    EntradaNorma19 entrada(qint32 desde, qint32 hasta, const QString& estado = QStringLiteral("Pendiente")) const
    {
        EntradaNorma19 e;
        e.desde = desde;
        e.hasta = hasta;
        e.estado = estado;
        e.entidad = QStringLiteral("2100");
        e.oficina = QStringLiteral("0418");
        // These digits follow from the rest of the account. 0021000418 weighted by 1, 2, 4, 8, 5,
        // 10, 9, 7, 3, 6 adds up to 95, and 11 - 95 % 11 = 4; 0200051332 adds up to 105, and 11 -
        // 105 % 11 = 5.
        e.dc = QStringLiteral("45");
        e.cuenta = QStringLiteral("0200051332");
        e.fecha = QDate(2025, 1, 15);
        return e;
    }
    QByteArray bytes(const FicheroNorma19& f) const { return BytesFicheroBanco(f.registros); }
};

TEST_F(FicheroNorma19Prueba, AFileInEurosIsTheOneItsRecordTablesGive)
{
    // Receipt 2 is left out on purpose: a gap in the range must give neither a record nor an
    // error.
    recibo(1, 12.34, 7, 20);
    recibo(3, 2053, 123, 20, QStringLiteral("Pendiente"), {{"Moneda", 1}, {"Factura", 1234}});
    recibo(4, 99, 7, 20); // outside the range
    const FicheroNorma19 f = ConstruirFicheroNorma19(empresa->bd(), entrada(1, 3));
    ASSERT_TRUE(f.errores.isEmpty()) << f.errores.join('\n').toStdString();
    // Nine characters of tax number and the suffix "000" make twelve, which fill positions 5 to 16
    // and end just before the field at 17.
    const QByteArray presentador = "B12345678000";
    // The counts near the end differ by record: 5880 counts the two receipts, the 5380 record and
    // itself, so 4, while 5980 counts all six lines of the file. Both repeat the number of
    // receipts, 2, and the total, 1234 + 1234 = 2468.
    const QList<QByteArray> esperado = {
        Registro163({{1, "5180"}, {5, presentador}, {17, "150125"}, {29, "Salon Centro"}, {89, "2100"}, {93, "0418"}}),
        Registro163({{1, "5380"}, {5, presentador}, {17, "150125"}, {23, "150125"}, {29, "Salon Centro"},
                     {69, "2100"}, {73, "0418"}, {77, "45"}, {79, "0200051332"}, {97, "02"}}),
        Registro163({{1, "5680"}, {5, presentador}, {17, "000000000007"}, {29, QString("Ana García").toLatin1()},
                     {69, "2100"}, {73, "0418"}, {77, "45"}, {79, "0200051332"}, {89, "0000001234"},
                     {115, "FACTURA N. 101"}}),
        // 2.053 pesetas are 12,34 euros (2053 / 166,386 = 12,3388); customer 123 has no account.
        Registro163({{1, "5680"}, {5, presentador}, {17, "000000000123"},
                     {29, QString("Peluquería Ñandú S.L.").toLatin1()}, {89, "0000001234"},
                     {115, "FACTURA N. 1234"}}),
        Registro163({{1, "5880"}, {5, presentador}, {89, "0000002468"}, {105, "0000000002"}, {115, "0000000004"}}),
        Registro163({{1, "5980"}, {5, presentador}, {69, "0001"}, {89, "0000002468"}, {105, "0000000002"},
                     {115, "0000000006"}}),
    };
    const QList<QByteArray> leidas = Lineas(bytes(f));
    // Stops the test on a different number of records, since the loop below indexes both lists.
    ASSERT_EQ(leidas.size(), esperado.size());
    for (qsizetype i = 0; i < leidas.size(); ++i)
        EXPECT_EQ(leidas[i], esperado[i]) << "record " << i + 1;
    // The concept ends at the last position: 34 blanks after "1234".
    EXPECT_EQ(leidas[3].mid(125), QByteArray("1234") + QByteArray(34, ' '));
    // Read back: the individual amounts add up to both totals.
    qint64 suma = 0;
    for (const QByteArray& l : leidas)
        if (l.startsWith("5680"))
            suma += l.mid(88, 10).toLongLong();
    EXPECT_EQ(suma, 2468);
    EXPECT_EQ(leidas[4].mid(88, 10).toLongLong(), suma);
    EXPECT_EQ(leidas[5].mid(88, 10).toLongLong(), suma);
}

TEST_F(FicheroNorma19Prueba, AFileInPesetasBeginsEachCodeWithZeroAndConvertsEuros)
{
    recibo(1, 2053, 7, 20, QStringLiteral("Pendiente"), {{"Moneda", 1}});
    recibo(2, 12.34, 7, 20); // 12,34 × 166,386 = 2053,2 pesetas
    EntradaNorma19 e = entrada(1, 2);
    // The flag changes the first digit of every record code from 5 to 0 and the currency of every
    // amount; the order of the records stays the same.
    e.pesetas = true;
    const FicheroNorma19 f = ConstruirFicheroNorma19(empresa->bd(), e);
    ASSERT_TRUE(f.errores.isEmpty());
    const QList<QByteArray> l = Lineas(bytes(f));
    QList<QByteArray> codigos;
    for (const QByteArray& x : l)
        codigos << x.left(4);
    EXPECT_EQ(codigos, (QList<QByteArray>{"0180", "0380", "0680", "0680", "0880", "0980"}));
    // Peseta amounts are written in whole units, without the two decimals that euros carry: 2053
    // is 0000002053, not 0000205300. This receipt was already in pesetas, so it goes in
    // unconverted.
    EXPECT_EQ(l[2].mid(88, 10), "0000002053");
    EXPECT_EQ(l[3].mid(88, 10), "0000002053");
    EXPECT_EQ(l[4].mid(88, 10), "0000004106");
}

TEST_F(FicheroNorma19Prueba, TheRangeAndTheStateChooseTheReceiptsAndRefundsStayOut)
{
    recibo(1, 10, 7, 20);
    recibo(3, 20, 7, 20);
    recibo(5, 30, 7, 20, QStringLiteral("Pagado"));
    recibo(6, -10, 7, 20); // a rectifying invoice's refund
    struct Caso { const char* nombre; qint32 desde, hasta; const char* estado; int individuales; int fuera; };
    const Caso casos[] = {
        {"1 to 3, of which 2 is missing", 1, 3, "Pendiente", 2, 0},
        {"a range with none", 7, 9, "Todos", 0, 0},
        {"first and last equal", 3, 3, "Todos", 1, 0},
        {"another state skipped", 1, 6, "Pendiente", 2, 1},
        {"every state", 1, 6, "Todos", 3, 1},
    };
    for (const Caso& c : casos) {
        const FicheroNorma19 f = ConstruirFicheroNorma19(empresa->bd(), entrada(c.desde, c.hasta, c.estado));
        ASSERT_TRUE(f.errores.isEmpty()) << c.nombre;
        EXPECT_EQ(f.individuales, c.individuales) << c.nombre;
        EXPECT_EQ(f.sinImporte, c.fuera) << c.nombre;
        // The four extra records are the two headers and the two totals. They are there even when
        // the range holds no receipt, which is not an error at this level.
        EXPECT_EQ(f.registros.size(), c.individuales + 4) << c.nombre;
        // Two counts of ten digits stand side by side from position 105: receipts, then records.
        // Three receipts give 0000000003 followed by 0000000007.
        EXPECT_EQ(f.registros.last().mid(104, 20),
                  QString::number(c.individuales).rightJustified(10, '0')
                      + QString::number(c.individuales + 4).rightJustified(10, '0'))
            << c.nombre;
    }
}

TEST_F(FicheroNorma19Prueba, AValueTheBankCannotTakeRefusesTheFileNamingItsReceipt)
{
    // This receipt is valid; it is here to show that one bad receipt is enough to leave the whole
    // file without records.
    recibo(1, 10, 7, 20);
    recibo(2, 100000000, 7, 20); // 10.000.000.000 hundredths: eleven digits
    recibo(3, 10, 1234567, 20);  // a customer code of seven digits
    recibo(4, qInf(), 7, 20);
    // 2100 0418 46 0200051332: its control digits are 4 and 5, not 46.
    recibo(5, 10, 7, 20, QStringLiteral("Pendiente"), {{"DC", "46"}});
    // Entity, branch and number without the control digits make 18 digits instead of 20, and a
    // partly filled account is refused. A customer with no account at all is a different case: the
    // euro test above accepts it and leaves the field blank.
    recibo(6, 10, 7, 20, QStringLiteral("Pendiente"), {{"DC", ""}}); // a number without its control digits
    const FicheroNorma19 f = ConstruirFicheroNorma19(empresa->bd(), entrada(1, 6));
    // Every bad receipt is reported in one pass, in number order, so the user can correct them all
    // before trying again.
    EXPECT_EQ(f.errores, (QStringList{"Recibo 2: el importe no cabe en los diez dígitos del fichero.",
                                      "Recibo 3: el código de cliente 1234567 no cabe en los seis dígitos del fichero.",
                                      "Recibo 4: el importe no es una cifra válida: no se puede cobrar.",
                                      "Recibo 5: los dígitos de control de la cuenta del cliente (21000418460200051332) "
                                      "no son los de su entidad, sucursal y número de cuenta.",
                                      "Recibo 6: la cuenta del cliente (210004180200051332) está incompleta."}));
    EXPECT_TRUE(f.registros.isEmpty());
    // The suffix goes right after the tax number, and the blanks come last: 5 + 3 characters, then
    // 4 blanks to reach 12.
    EXPECT_EQ(IdentificadorPresentadorNorma19("B1234"), "B1234000    ");
}

// A receipt that a SEPA remittance holds (its "Numero Remesa" names it) is
// refused as the remittance itself refuses it: while that remittance is
// sending it, and, once its file is written or the run stopped, until the
// user puts it back in "Pendiente" to collect it again.
TEST_F(FicheroNorma19Prueba, AReceiptASepaFileHoldsIsRefusedUntilItIsPutBackInPendiente)
{
    empresa->insertar("Remesas Bancarias", {{"Numero", 8}, {"Fichero", "/bancos/Enero.txt"}, {"Situacion", "Generada"}});
    empresa->insertar("Remesas Bancarias", {{"Numero", 9}, {"Fichero", "/bancos/Otra.txt"}, {"Situacion", "En curso"}});
    empresa->insertar("Remesas Bancarias", {{"Numero", 10}, {"Fichero", "/bancos/Corte.txt"}, {"Situacion", "Interrumpida"}});
    // Both states count. A remittance "En curso" holds its receipt even when that is "Pendiente"
    // (receipt 4), whereas a "Generada" one lets a "Pendiente" receipt go (receipt 3) and holds it
    // in the other states. The cases are in number order because the errors are compared as a list
    // in that order.
    const struct {
        int numero;
        const char* estado;
        int remesa; // 0: none
        const char* rechazo; // "" when the file takes it
    } casos[] = {
        {1, "Remesa", 8, "ya está en el fichero /bancos/Enero.txt; para cobrarlo otra vez, póngalo antes en Pendiente "
                         "en la ventana de recibos."},
        {2, "Pagado", 8, "ya está en el fichero /bancos/Enero.txt; para cobrarlo otra vez, póngalo antes en Pendiente "
                         "en la ventana de recibos."},
        {3, "Pendiente", 8, ""}, // put back by the user
        {4, "Pendiente", 9, "lo está enviando otra remesa, la del fichero /bancos/Otra.txt."},
        {5, "Remesa", 10, "su remesa, la del fichero /bancos/Corte.txt, se interrumpió sin que conste el fichero; "
                          "compruebe con el banco si se cobró y, para cobrarlo otra vez, póngalo antes en Pendiente "
                          "en la ventana de recibos."},
        {6, "Remesa", 0, ""}, // in no SEPA file
    };
    QStringList rechazos;
    for (const auto& c : casos) {
        recibo(c.numero, 10, 7, 20, QString::fromUtf8(c.estado),
               c.remesa ? QVariantMap{{"Numero Remesa", c.remesa}} : QVariantMap{});
        if (*c.rechazo)
            rechazos << QStringLiteral("Recibo %1: ").arg(c.numero) + QString::fromUtf8(c.rechazo);
    }
    const FicheroNorma19 f = ConstruirFicheroNorma19(empresa->bd(), entrada(1, 6, QStringLiteral("Todos")));
    EXPECT_EQ(f.errores, rechazos);
    EXPECT_TRUE(f.registros.isEmpty());

    // Put back in "Pendiente" and no longer being sent, every one is collected.
    empresa->bd().Execute("UPDATE [Recibos de Clientes] SET [Estado]='Pendiente'");
    // Receipt 4 was "Pendiente" from the start, so the update above doesn't free it; its
    // remittance must also stop being "En curso". Remittance 10 can stay "Interrumpida", as its
    // receipt is now "Pendiente".
    empresa->bd().Execute("UPDATE [Remesas Bancarias] SET [Situacion]='Generada' WHERE [Numero]=9");
    const FicheroNorma19 otra = ConstruirFicheroNorma19(empresa->bd(), entrada(1, 6));
    EXPECT_EQ(otra.errores, QStringList());
    EXPECT_EQ(otra.individuales, 6);
    // The file changes no receipt.
    EXPECT_EQ(filas("Recibos de Clientes", {"Numero Recibo", "Numero Remesa"}),
              QStringList({"1|8", "2|8", "3|8", "4|9", "5|10", "6|"}));
}

// ------------------------------------------------------------------ the writer of the labels window

class DiscoNorma19 : public FicheroNorma19Prueba {
protected:
    // The range goes in as text, the way the window hands it over. It covers 1 to 3, so a test
    // decides what the file holds by the receipts it creates.
    PeticionNorma19 peticion() const
    {
        PeticionNorma19 p;
        p.desde = QStringLiteral("1");
        p.hasta = QStringLiteral("3");
        p.estado = QStringLiteral("Todos");
        p.carpeta = dir.path();
        p.titulo = QStringLiteral("Disco para Bancos según norma 19");
        return p;
    }
    QString fichero() const { return dir.filePath(QStringLiteral("CSB19_80")); }
    // Queues the four answers in the order the writer asks for them. Answers are queued before the
    // call that shows the prompts.
    void cuenta(const char* entidad, const char* oficina, const char* dc, const char* numero)
    {
        for (const char* t : {entidad, oficina, dc, numero})
            dialogos().responderTexto(QString::fromUtf8(t));
    }
    QTemporaryDir dir;
};

TEST_F(DiscoNorma19, TheWriterRegisteredByNameAsksTheAccountAndWritesTheWholeFile)
{
    recibo(1, 12.34, 7, 20);
    dialogos().responder(Respuesta::Aceptar);
    // This call has to come before the windows are registered below, or the writer would be found
    // and would start asking for the account.
    EXPECT_FALSE(genera_disco_norma19(peticion())); // nothing registered yet: said so
    EXPECT_EQ(dialogos().textos().last(),
              "La ventana del disco para bancos según norma 19 todavía no está disponible en esta versión del programa.");
    dialogos().reiniciar();
    RegistrarVentanasTesoreria();
    // A letter, then too few digits, are asked again; wrong check digits ask the four again.
    dialogos().responderTexto("21A0");
    // Each "Aceptar" closes the message that follows a refused answer. The queue must match the
    // dialogs one for one: a missing or extra answer would shift all the later ones.
    dialogos().responder(Respuesta::Aceptar);
    dialogos().responderTexto("21");
    dialogos().responder(Respuesta::Aceptar);
    // The control digits can only be checked once all four parts are in, so "46" is accepted at
    // its own prompt and the complaint comes after the last one.
    cuenta("2100", "0418", "46", "0200051332");
    dialogos().responder(Respuesta::Aceptar);
    cuenta("2100", "0418", "45", "0200051332");
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_TRUE(genera_disco_norma19(peticion()));
    const QStringList textos = dialogos().textos();
    EXPECT_EQ(textos.filter("Introduzca solo valores numéricos: 4 dígitos.").size(), 2);
    EXPECT_EQ(textos.filter("Error, el dígito de control no es correcto.").size(), 1);
    EXPECT_EQ(textos.last(), "La generación del fichero fue completada correctamente.");
    QFile f(fichero());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> l = Lineas(f.readAll());
    ASSERT_EQ(l.size(), 5);
    // The account in the file is the second one typed, with 45, and nothing of the refused
    // attempts remains.
    EXPECT_EQ(l[1].mid(68, 20), "21000418450200051332");
    EXPECT_EQ(l[2].mid(88, 10), "0000001234");
}

TEST_F(DiscoNorma19, ACancelledPromptOrAMissingFolderWritesNothing)
{
    recibo(1, 12.34, 7, 20);
    RegistrarVentanasTesoreria();
    // The counter is the number of prompts answered before the cancel, so each of the four prompts
    // is cancelled once. With two answered, the third is cancelled and three dialogs have been
    // shown; a message afterwards would make four.
    for (int cancelada = 0; cancelada < 4; ++cancelada) {
        dialogos().reiniciar();
        const char* partes[] = {"2100", "0418", "45", "0200051332"};
        for (int i = 0; i < cancelada; ++i)
            dialogos().responderTexto(partes[i]);
        dialogos().responder(Respuesta::Cancelar);
        genera_disco_norma19(peticion());
        EXPECT_FALSE(QFile::exists(fichero())) << cancelada;
        EXPECT_EQ(dialogos().preguntas().size(), size_t(cancelada + 1)) << "no message after a cancel";
    }
    dialogos().reiniciar();
    PeticionNorma19 p = peticion();
    p.carpeta.clear();
    dialogos().responder(Respuesta::Aceptar);
    genera_disco_norma19(p);
    // The message is the only text shown, so the folder is checked before the account is asked
    // for.
    EXPECT_EQ(dialogos().textos(), QStringList{"Debe especificar una carpeta de destino."});
}

TEST_F(DiscoNorma19, ARefusedFileLeavesTheOldOneAndAWrittenOneReplacesIt)
{
    recibo(1, 12.34, 7, 20);
    RegistrarVentanasTesoreria();
    {
        // The inner block closes the file, which puts its bytes on disk before the writer runs.
        QFile viejo(fichero());
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write("viejo");
    }
    // The seven-digit customer code makes the writer refuse the range 1 to 3. The account typed
    // below is correct, so the refusal can only come from the receipt.
    recibo(2, 10, 1234567, 20);
    cuenta("2100", "0418", "45", "0200051332");
    dialogos().responder(Respuesta::Aceptar);
    genera_disco_norma19(peticion());
    EXPECT_TRUE(dialogos().textos().last().startsWith("No se ha generado el fichero:\nRecibo 2: el código de cliente"));
    QFile f(fichero());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "viejo");
    // The same object is opened again below, and opening a QFile that is still open fails.
    f.close();

    dialogos().reiniciar();
    PeticionNorma19 p = peticion();
    // Ending the range at 1 leaves receipt 2 out, and the same data now gives a file.
    p.hasta = QStringLiteral("1");
    cuenta("2100", "0418", "45", "0200051332");
    dialogos().responder(Respuesta::Aceptar);
    genera_disco_norma19(p);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // One receipt and four fixed records. Lineas also checks the length and ending of each line,
    // so leftovers of the old content would show.
    EXPECT_EQ(Lineas(f.readAll()).size(), 5);
    // The replacement must leave no temporary file beside the finished one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"CSB19_80"});
}

} // namespace
