// Upgrade step of the agenda database "AGENDA.MDB", which every company of
// the data folder shares: the tables of the day's tasks and of the hours the
// days are laid out on, and at most one row per slot (day, employee and row
// of the day grid), kept by a unique index.
//
// An agenda written by an earlier version may hold several rows for one
// slot; the day grid showed the last of them read. Those rows become one:
// the text shown, then every other different text of the slot after a line
// feed, so that the notes of the cell show what was hidden and nothing is
// lost. The work runs in one transaction of the agenda database, so a
// failure leaves the agenda as it was and the step runs again. Every company
// runs the step once; after the first, the agenda is found ready.

#include "core/Rutas.h"
#include "core/modTelefonos.h"
#include "schema/Esquema.h"
#include "schema/HerramientasPasos.h"
#include "schema/Pasos.h"
#include "schema/modActualizaciones.h"

#include <QFile>
#include <QHash>

#include <algorithm>

namespace brv {

namespace {

const QString kTablaAgenda = QStringLiteral("Agenda");
const QString kIndiceHueco = QStringLiteral("Hueco");

struct FilaHueco {
    QVariant fecha, empleado, linea;
    QString texto;
    QVariant hora;
};

// The rows of every slot that holds more than one, in the order read.
std::vector<std::vector<FilaHueco>> huecosRepetidos(dao::Database& agenda)
{
    QHash<QString, std::vector<FilaHueco>> porHueco;
    QStringList orden;
    dao::Recordset rs = agenda.OpenRecordset(
        QStringLiteral("SELECT [Fecha], [Empleado], [Linea], [Texto], [Hora] FROM [Agenda]"), {}, dao::dbOpenSnapshot);
    for (; !rs.Eof(); rs.MoveNext()) {
        FilaHueco f{rs.value(0), rs.value(1), rs.value(2), rs.value(3).toString(), rs.value(4)};
        const QString clave = f.fecha.toString() + QLatin1Char('|') + f.empleado.toString() + QLatin1Char('|') +
                              f.linea.toString();
        auto& filas = porHueco[clave];
        if (filas.empty())
            orden << clave;
        filas.push_back(std::move(f));
    }
    rs.Close();
    std::vector<std::vector<FilaHueco>> repetidos;
    for (const QString& clave : orden)
        if (porHueco[clave].size() > 1)
            repetidos.push_back(std::move(porHueco[clave]));
    return repetidos;
}

void unirHuecos(dao::Database& agenda)
{
    for (const std::vector<FilaHueco>& filas : huecosRepetidos(agenda)) {
        const FilaHueco& mostrada = filas.back();
        QString texto = mostrada.texto;
        QStringList vistos{mostrada.texto};
        for (size_t i = 0; i + 1 < filas.size(); ++i) {
            const QString& otro = filas[i].texto;
            if (otro.trimmed().isEmpty() || vistos.contains(otro))
                continue;
            vistos << otro;
            texto += QLatin1Char('\n') + otro;
        }
        const QVariantList clave{mostrada.fecha, mostrada.empleado, mostrada.linea};
        agenda.Execute(QStringLiteral("DELETE FROM [Agenda] WHERE [Fecha] = ? AND [Empleado] = ? AND [Linea] = ?"),
                       clave);
        agenda.Execute(QStringLiteral("INSERT INTO [Agenda] ([Fecha], [Empleado], [Linea], [Texto], [Hora]) "
                                      "VALUES (?, ?, ?, ?, ?)"),
                       clave + QVariantList{texto, mostrada.hora});
    }
}

} // namespace

void PrepararBaseAgenda(dao::Database& agenda)
{
    agenda.Transaccion([&] {
        pasos::CrearTablaSiFalta(agenda, esquema::TablaTareasAgenda());
        pasos::CrearTablaSiFalta(agenda, esquema::TablaHorasAgenda());
        if (pasos::CrearTablaSiFalta(agenda, esquema::TablaAgendaHuecos()))
            return;
        const dao::TableDef tabla = agenda.TableDefinition(kTablaAgenda);
        const auto previo = std::find_if(tabla.Indexes.begin(), tabla.Indexes.end(), [](const dao::Index& i) {
            return i.Name.compare(kIndiceHueco, Qt::CaseInsensitive) == 0;
        });
        if (previo != tabla.Indexes.end() && previo->Unique)
            return;
        unirHuecos(agenda);
        if (previo != tabla.Indexes.end())
            agenda.Execute(QStringLiteral("DROP INDEX [%1] ON [%2]").arg(previo->Name, kTablaAgenda));
        const dao::TableDef modelo = esquema::TablaAgendaHuecos();
        for (const dao::Index& x : modelo.Indexes)
            if (x.Name == kIndiceHueco)
                agenda.AppendIndex(kTablaAgenda, x);
    });
}

bool agendaHuecoUnico()
{
    return EjecutarPaso({QStringLiteral("agendaHuecoUnico"), ModoPaso::Seguir, true, [](dao::Database&) {
                             // Without the file there is nothing to upgrade: the start-up
                             // makes it from the base schema, as it now stands.
                             if (!QFile::exists(RutaEnDatos(kBaseAgenda)))
                                 return;
                             dao::Database agenda = AbrirBaseAgenda();
                             PrepararBaseAgenda(agenda);
                             agenda.Close();
                         }});
}

} // namespace brv
