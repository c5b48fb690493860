// The shift opening's rules: where each shift's tile goes (every shift
// reachable past twelve), what a touch on a tile does to the shift's row
// and to the remembered shift, till and employee, a shift opened from two
// places at once, and the starting cash accepted.

#include "ApoyoTurnos.h"

#include "core/ModGlobales.h"
#include "pos/modInicioTicket.h"
#include "pos/modTurnos.h"
#include "platform/settings/Configuracion.h"

#include <optional>

using namespace brv;

namespace {

TEST(CasillasTurnos, SixInARowTwoRowsAPageAndTheThirteenthOnTheNextPage)
{
    // Slots repeat every twelve indices: the column is index mod 6 at a step of 102 pixels, the
    // second row starts 137 lower, and the page is index / 12. Index 18 is slot 6 of page 1, so it
    // has the same rectangle as index 6, at (2, 140).
    const struct {
        int indice;
        QRect cuadro;
        int arribaCodigo, arribaNombre, pagina;
    } casos[] = {
        {0, {2, 3, 100, 100}, 105, 119, 0},
        {1, {104, 3, 100, 100}, 105, 119, 0},
        {5, {512, 3, 100, 100}, 105, 119, 0},
        {6, {2, 140, 100, 100}, 242, 256, 0},
        {11, {512, 140, 100, 100}, 242, 256, 0},
        {12, {2, 3, 100, 100}, 105, 119, 1},
        {18, {2, 140, 100, 100}, 242, 256, 1},
        {24, {2, 3, 100, 100}, 105, 119, 2},
    };
    for (const auto& c : casos) {
        const CasillaTurno t = DisponerCasillaTurno(c.indice);
        EXPECT_EQ(t.cuadro, c.cuadro) << c.indice;
        // Both labels are as wide as the tile and 16 high. The code starts 2 pixels under the tile
        // (3 + 100 + 2 = 105) and the name 14 below that, so the two label boxes overlap by 2
        // pixels.
        EXPECT_EQ(t.codigo, QRect(c.cuadro.left(), c.arribaCodigo, 100, 16)) << c.indice;
        EXPECT_EQ(t.nombre, QRect(c.cuadro.left(), c.arribaNombre, 100, 16)) << c.indice;
        EXPECT_EQ(t.pagina, c.pagina) << c.indice;
        // Every tile lies wholly inside the 618 × 303 panel.
        EXPECT_TRUE(QRect(0, 0, 618, 303).contains(t.cuadro.united(t.nombre))) << c.indice;
    }
    // The count is rounded up to whole pages of twelve, with a minimum of one: 12 shifts fill one
    // page, 13 need two, and an empty table still has a page to show.
    const std::pair<int, int> paginas[] = {{0, 1}, {1, 1}, {12, 1}, {13, 2}, {24, 2}, {25, 3}};
    for (const auto& [cantidad, esperadas] : paginas)
        EXPECT_EQ(PaginasTurnos(cantidad), esperadas) << cantidad;
}

TEST(ImporteInicial, ANumberByTheRegionalRulesThatFitsASingleAmount)
{
    // The comma is the decimal mark and the dot groups thousands, so "1.234,50" reads as 1234.5. A
    // negative amount is accepted; a lone sign, empty text or a second comma is not.
    const struct {
        const char* texto;
        std::optional<double> importe;
    } casos[] = {
        {"12,5", 12.5}, {"0", 0.0}, {"-3", -3.0}, {"1.234,50", 1234.5},
        {"-", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt}, {"1,2,3", std::nullopt},
        {"9999999999999999999999999999999999999999", std::nullopt}, // beyond a single-precision amount
    };
    // The comparison is between optionals, so a valid "0" (0.0) stays distinct from rejected text
    // (nullopt).
    for (const auto& c : casos)
        EXPECT_EQ(ImporteInicialValido(QString::fromUtf8(c.texto)), c.importe) << c.texto;
}

// Replaces the employee picker, the amount entry and the shifts master with counters and preset
// answers, so a test can check both what was chosen and whether the user was asked at all.
class EleccionTurno : public pruebas::ConTurnos {
protected:
    int selectores = 0, importes = 0, maestros = 0;
    std::optional<QString> empleado;
    std::optional<double> importe;

    // The lambdas hold `this` and read `empleado` and `importe` when they are called. A test may
    // therefore set those fields after taking the services, as the two-station test does with its
    // 30.0.
    ServiciosApertura servicios()
    {
        ServiciosApertura s;
        s.elegirEmpleado = [this] { ++selectores; return empleado; };
        s.pedirImporte = [this] { ++importes; return importe; };
        s.abrirMaestroTurnos = [this] { ++maestros; };
        return s;
    }
};

TEST_F(EleccionTurno, ATouchOnATileOpensTakesOrLeavesTheShift)
{
    // Rows are compared as one string: code, name, state, opening date, opening time, employee,
    // cash and till. Date and time are separate columns; a time alone carries the database's zero
    // day, 1899-12-30.
    const QString t2 = QStringLiteral("2|Tarde|Cerrado|2024-03-14 00:00:00|1899-12-30 21:00:00|0 - [Ninguno]|0|2 - Cabina");
    const QString t1 = QStringLiteral("1|Turno 1|Abierto|<nulo>|1899-12-30 00:00:00|0 - [Ninguno]|0|1 - Caja Principal");
    const struct Caso {
        const char* nombre;
        int turno;
        const char* estado;       // overwrites the shift's state first ("" leaves it)
        const char* caja;         // overwrites the shift's till first ("" leaves it)
        const char* cashlogy;
        const char* enSesion;     // employee chosen earlier in the run
        // Empty means that no question may appear at all: the loop then queues no answer and
        // expects the list of shown texts to be empty.
        std::optional<Respuesta> respuesta;
        std::optional<QString> empleado;
        std::optional<double> importe;
        ResultadoEleccionTurno resultado;
        // Only a refusal leaves 9999 here; taking the shift and backing out of a picker both leave
        // -1.
        int resultadoSeleccion;
        QString fila;
        // Shift, till and employee joined by bars, "||" when nothing is remembered. The till is
        // the number before the separator of the till column, so "2 - Cabina" gives 2. Declining a
        // closed shift remembers the "0" of "0 - [Ninguno]", while taking an open one leaves the
        // employee blank.
        const char* recordado;
        int selectores, importes;
    } casos[] = {
        {"closed shift opened with its employee and cash", 2, "", "", "", "", Respuesta::Si, QStringLiteral("3"), 80.5,
         ResultadoEleccionTurno::Tomado, -1,
         QStringLiteral("2|Tarde|Abierto|2024-03-15 00:00:00|1899-12-30 10:30:00|3|80.5|2 - Cabina"), "2|2|3", 1, 1},
        {"cash machine in use: no amount asked, zero stored", 2, "", "", "Si", "", Respuesta::Si, QStringLiteral("1"),
         std::nullopt, ResultadoEleccionTurno::Tomado, -1,
         QStringLiteral("2|Tarde|Abierto|2024-03-15 00:00:00|1899-12-30 10:30:00|1|0|2 - Cabina"), "2|2|1", 1, 0},
        {"a state differing only in case is not open", 2, "abierto", "", "", "", Respuesta::Si, QStringLiteral("2"),
         10.0, ResultadoEleccionTurno::Tomado, -1,
         QStringLiteral("2|Tarde|Abierto|2024-03-15 00:00:00|1899-12-30 10:30:00|2|10|2 - Cabina"), "2|2|2", 1, 1},
        {"declined: the shift's own employee is remembered", 2, "", "", "", "", Respuesta::No, std::nullopt,
         std::nullopt, ResultadoEleccionTurno::Rechazado, 9999, t2, "2|2|0", 0, 0},
        {"declined after an earlier choice in the run", 2, "", "", "", "5", Respuesta::No, std::nullopt, std::nullopt,
         ResultadoEleccionTurno::Rechazado, 9999, t2, "2|2|5", 0, 0},
        {"picker closed without a choice changes nothing", 2, "", "", "", "", Respuesta::Si, std::nullopt, 50.0,
         ResultadoEleccionTurno::SinEleccion, -1, t2, "||", 1, 0},
        {"amount left without accepting changes nothing", 2, "", "", "", "", Respuesta::Si, QStringLiteral("3"),
         std::nullopt, ResultadoEleccionTurno::SinEleccion, -1, t2, "||", 1, 1},
        {"an open shift is taken as it is", 1, "", "", "", "", std::nullopt, QStringLiteral("3"), 9.0,
         ResultadoEleccionTurno::Tomado, -1, t1, "1|1|", 0, 0},
        {"a till without separator gives till 0", 1, "", "5", "", "", std::nullopt, std::nullopt, std::nullopt,
         ResultadoEleccionTurno::Tomado, -1,
         QStringLiteral("1|Turno 1|Abierto|<nulo>|1899-12-30 00:00:00|0 - [Ninguno]|0|5"), "1|0|", 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogos().reiniciar();
        // The framework runs SetUp and TearDown once around the whole test body, so each case
        // repeats the pair itself. Without it a shift opened by one case would already be open for
        // the next. The order keeps the calls balanced with the framework's own.
        pruebas::ConTurnos::TearDown();
        pruebas::ConTurnos::SetUp();
        // These counters belong to this class and the base fixture does not know them, so they are
        // cleared by hand.
        selectores = importes = maestros = 0;
        if (*c.estado)
            empresa->bd().Execute(QStringLiteral("UPDATE [Turnos] SET [Estado]=? WHERE [Codigo]=?"),
                                  {QString::fromUtf8(c.estado), c.turno});
        if (*c.caja)
            empresa->bd().Execute(QStringLiteral("UPDATE [Turnos] SET [Caja]=? WHERE [Codigo]=?"),
                                  {QString::fromUtf8(c.caja), c.turno});
        // Written in every case, even when blank: otherwise the "Si" of the cash machine case
        // would carry over and the following case would not be asked for its amount.
        GuardarConfiguracion(QStringLiteral("Opciones"), QStringLiteral("ActivarCashLogy"), QString::fromUtf8(c.cashlogy));
        // Also set every time, so that the employee "5" of one case is not still remembered in the
        // next, which expects "||".
        RecordarEmpleadoElegido(QString::fromUtf8(c.enSesion));
        // Some cases preset answers that must go unused: the open shift has employee "3" and 9.0
        // ready, yet both counters must stay at 0 and the row unchanged.
        empleado = c.empleado;
        importe = c.importe;
        if (c.respuesta)
            dialogos().responder(*c.respuesta);

        EXPECT_EQ(ElegirTurno(empresa->bd(), c.turno, servicios()), c.resultado);
        EXPECT_EQ(ResultadoSeleccion, c.resultadoSeleccion);
        EXPECT_EQ(turno(c.turno), c.fila);
        EXPECT_EQ(recordado(), QString::fromUtf8(c.recordado));
        EXPECT_EQ(selectores, c.selectores);
        EXPECT_EQ(importes, c.importes);
        EXPECT_EQ(maestros, 0);
        EXPECT_EQ(dialogos().textos(), c.respuesta ? QStringList{kPreguntaAbrirTurno} : QStringList{});
        // The first question can be indexed only when one was shown, hence the guard.
        if (c.respuesta) {
            EXPECT_EQ(dialogos().preguntas()[0].titulo, QStringLiteral("Abrir turno"));
            EXPECT_EQ(dialogos().preguntas()[0].botones, Botones::SiNo);
        }
    }
}

TEST_F(EleccionTurno, AShiftWithoutEmployeesShowsTheMasterAndNeverAsks)
{
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_EQ(ElegirTurno(empresa->bd(), 3, servicios()), ResultadoEleccionTurno::SinEmpleados);
    EXPECT_EQ(dialogos().textos(), QStringList{kTextoSinEmpleados});
    EXPECT_EQ(dialogos().preguntas()[0].titulo, QStringLiteral("Aviso"));
    // The master is opened once, after the notice, and the picker is never reached; the row and
    // the remembered values stay as they were.
    EXPECT_EQ(maestros, 1);
    EXPECT_EQ(selectores, 0);
    EXPECT_EQ(ResultadoSeleccion, -1);
    EXPECT_EQ(turno(3), QStringLiteral("3|Noche|Cerrado|<nulo>|<nulo>|0 - [Ninguno]|0|1 - Caja Principal"));
    EXPECT_EQ(recordado(), QStringLiteral("||"));
    EXPECT_FALSE(EntradaTrasEleccion(ResultadoEleccionTurno::SinEmpleados));
}

TEST_F(EleccionTurno, ACompanyWithoutEmployeesIsSentToTheEmployeesMasterNotToAnEmptyShiftsMaster)
{
    // A new company: no employee exists yet, so no shift can have one.
    empresa->bd().Execute(QStringLiteral("DELETE * FROM [Empleados a Turnos]"));
    empresa->bd().Execute(QStringLiteral("DELETE * FROM [Empleados]"));
    dialogos().responder(Respuesta::Aceptar);
    // Shift 2 would normally lead to the question and the picker. With no employees in the company
    // the result is the same as for a shift without any, but the text differs and the shifts
    // master stays shut.
    EXPECT_EQ(ElegirTurno(empresa->bd(), 2, servicios()), ResultadoEleccionTurno::SinEmpleados);
    EXPECT_EQ(dialogos().textos(), QStringList{kTextoEmpresaSinEmpleados});
    // Checks the wording itself, since the comparison above would still pass if the constant lost
    // the menu path.
    EXPECT_TRUE(kTextoEmpresaSinEmpleados.contains(QStringLiteral("Fichero > Empleados")));
    EXPECT_EQ(maestros, 0);
    EXPECT_EQ(selectores, 0);
    EXPECT_EQ(recordado(), QStringLiteral("||"));
}

TEST_F(EleccionTurno, AShiftGoneFromTheTableIsToldAndNothingIsRemembered)
{
    // Gives shift 9 an employee although it has no row of its own, so the outcome cannot come from
    // a lack of employees.
    empresa->insertar(QStringLiteral("Empleados a Turnos"), {{"Empleado", 1}, {"Turno", 9}});
    dialogos().responder(Respuesta::Aceptar);
    EXPECT_EQ(ElegirTurno(empresa->bd(), 9, servicios()), ResultadoEleccionTurno::NoExiste);
    EXPECT_EQ(dialogos().textos(), QStringList{QStringLiteral("El turno 9 ya no existe.")});
    EXPECT_EQ(recordado(), QStringLiteral("||"));
}

// Two stations show shift 2 as closed. The second one's cashier answers the
// question and chooses herself while the first one opens the shift: the
// second opening takes the shift as the first one left it.
TEST_F(EleccionTurno, TwoOpeningsOfOneShiftKeepTheFirst)
{
    // The other station's answers are fixed and bypass the fixture's counters and preset fields.
    ServiciosApertura otra;
    otra.elegirEmpleado = [] { return std::optional<QString>(QStringLiteral("2")); };
    otra.pedirImporte = [] { return std::optional<double>(120.0); };
    ServiciosApertura mia = servicios();
    // Runs the whole rival opening inside this station's picker, that is, after its question was
    // answered and before its employee is known. By then the first queued "Si" has been used up,
    // so the two answers queued here go to the rival's question and to the final notice, in that
    // order.
    mia.elegirEmpleado = [&] {
        dialogos().responder(Respuesta::Si);       // the other station's question
        dialogos().responder(Respuesta::Aceptar);  // then this one is told
        EXPECT_EQ(ElegirTurno(empresa->bd(), 2, otra), ResultadoEleccionTurno::Tomado);
        return std::optional<QString>(QStringLiteral("3"));
    };
    importe = 30.0;
    dialogos().responder(Respuesta::Si);
    // The later opening also reports the shift as taken, but its employee 3 and its 30.0 are
    // dropped: the row keeps employee 2 and 120.
    EXPECT_EQ(ElegirTurno(empresa->bd(), 2, mia), ResultadoEleccionTurno::Tomado);
    EXPECT_EQ(turno(2), QStringLiteral("2|Tarde|Abierto|2024-03-15 00:00:00|1899-12-30 10:30:00|2|120|2 - Cabina"));
    EXPECT_EQ(dialogos().textos(),
              QStringList({kPreguntaAbrirTurno, kPreguntaAbrirTurno,
                           QStringLiteral("El turno 2 - Tarde ya se ha abierto desde otro puesto; se usa tal como está.")}));
    // The employee who opened it stays the remembered one.
    EXPECT_EQ(recordado(), QStringLiteral("2|2|2"));

    // A third station whose tile still shows the shift closed takes it
    // without a question.
    dialogos().reiniciar();
    // No answer is queued after the reset, and the tile's stale state plays no part: the shift's
    // current row decides.
    EXPECT_EQ(ElegirTurno(empresa->bd(), 2, servicios()), ResultadoEleccionTurno::Tomado);
    EXPECT_TRUE(dialogos().textos().isEmpty());
    EXPECT_EQ(turno(2), QStringLiteral("2|Tarde|Abierto|2024-03-15 00:00:00|1899-12-30 10:30:00|2|120|2 - Cabina"));
}

TEST_F(EleccionTurno, TilesListEveryShiftInCodeOrderEvenWithoutAState)
{
    // Leaves a gap in the codes, then adds 0 and 4 around the remaining 1 and 2. Shift 0 is
    // inserted after them and must still come first.
    empresa->bd().Execute(QStringLiteral("DELETE * FROM [Turnos] WHERE [Codigo]=3"));
    empresa->bd().Execute(QStringLiteral("INSERT INTO [Turnos] ([Codigo],[Nombre],[Estado],[Empleado],[Caja]) "
                                         "VALUES (0,'Guardia','Abierto','0','1 - Caja Principal')"));
    // Name and state are left null; the tile must then show an empty name and count as not open.
    empresa->bd().Execute(QStringLiteral("INSERT INTO [Turnos] ([Codigo],[Caja]) VALUES (4,'1 - Caja Principal')"));
    const std::vector<TurnoTactil> t = LeerTurnosTactiles(empresa->bd());
    // Stops the test on a wrong count, because the loop below indexes the four expected entries by
    // the size of the result.
    ASSERT_EQ(t.size(), 4u);
    const struct {
        int codigo;
        const char* nombre;
        bool abierto;
    } esperados[] = {{0, "Guardia", true}, {1, "Turno 1", true}, {2, "Tarde", false}, {4, "", false}};
    for (size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i].codigo, esperados[i].codigo) << i;
        EXPECT_EQ(t[i].nombre, QString::fromUtf8(esperados[i].nombre)) << i;
        EXPECT_EQ(t[i].abierto(), esperados[i].abierto) << i;
    }
}

} // namespace
