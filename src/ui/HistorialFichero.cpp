/*
 * Works out the three history views of a record (period statistics, monthly accumulations and the
 * documents list) from a description that says which kinds of document exist and which of their
 * figures go where. Each calculation walks the company files with RecorrerEmpresasHistorial,
 * obtains a kind's documents through DocumentosClase and adds their figures. DocumentosClase goes
 * through the description's shared DocumentosLeidosHistorial, so views asking for the same
 * documents of the open company share one reading while its file is unchanged. A document's kind
 * is its position in the description's `clases`, and that index ties readers, columns, signs and
 * windows together.
 */
#include "ui/HistorialFichero.h"

#include "platform/dao/FechaHora.h"
#include "core/modFormatos.h"

#include <algorithm>
#include <map>

namespace brv {

namespace {

// Whether a figure of kind `clase` (and `masClases`) takes the documents of kind `deClase`.
bool TomaClase(int deClase, int clase, const std::vector<int>& masClases)
{
    return deClase == clase || std::find(masClases.begin(), masClases.end(), deClase) != masClases.end();
}

// The figure a statistics row or a monthly column takes from one document
// of the kind `deClase`.
double CifraDocumento(const DocumentoHistorial& doc, int deClase, int clase, int valor, const std::vector<int>& masClases)
{
    if (!TomaClase(deClase, clase, masClases))
        return 0;
    // A negative position means counting: each document adds 1. A position beyond the figures the
    // reader gave adds 0 instead of reading out of range.
    if (valor < 0)
        return 1;
    return size_t(valor) < doc.valores.size() ? doc.valores[size_t(valor)] : 0.0;
}

// The kind's documents in one company, through the documents kept.
DocumentosLeidosHistorial::Documentos DocumentosClase(const DescripcionHistorial& d, size_t k, dao::Database& bd,
                                                      const EmpresaRecorrida& e, const FiltroHistorial& f,
                                                      bool sirveHistoriaEntera = false)
{
    const ClaseHistorial& c = d.clases[k];
    auto leer = [&] { return c.leer(bd, f); };
    // Without a shared store every call reads the file again.
    if (!d.leidos)
        return std::make_shared<const std::vector<DocumentoHistorial>>(leer());
    return d.leidos->documentos(bd, e, c.nombre, f, leer, sirveHistoriaEntera);
}

// The kind is not compared here; the caller has already matched it.
bool MismoFiltroHistorial(const FiltroHistorial& a, const FiltroHistorial& b)
{
    return a.codigo == b.codigo && a.desde == b.desde && a.hasta == b.hasta;
}

} // namespace

DocumentosLeidosHistorial::Documentos DocumentosLeidosHistorial::documentos(dao::Database& bd,
                                                                            const EmpresaRecorrida& empresa,
                                                                            const QString& clase,
                                                                            const FiltroHistorial& filtro,
                                                                            const Lector& leer,
                                                                            bool sirveHistoriaEntera)
{
    // Documents of a company that is not the open one are read and handed over without touching
    // the entries kept, so a walk through several companies does not discard what is held for the
    // open one.
    if (!empresa.abierta) {
        ++lecturas_;
        return std::make_shared<const std::vector<DocumentoHistorial>>(leer());
    }
    const dao::VersionDatos version = bd.Version();
    // What was kept for another record, or before the file changed, goes.
    std::erase_if(entradas_, [&](const Entrada& e) {
        return !(e.version == version) || e.filtro.codigo != filtro.codigo;
    });
    for (const Entrada& e : entradas_) {
        if (e.clase != clase)
            continue;
        // An entry with neither date holds all of the record's documents of the kind. Only the
        // monthly accumulations ask for it in place of a dated reading, since they check dates
        // themselves; the statistics and the documents list use every document they receive, so
        // they need the exact period.
        const bool entera = !e.filtro.desde && !e.filtro.hasta;
        if (MismoFiltroHistorial(e.filtro, filtro) || (sirveHistoriaEntera && entera))
            return e.documentos;
    }
    ++lecturas_;
    Documentos leidos = std::make_shared<const std::vector<DocumentoHistorial>>(leer());
    // A reading is fast beside its documents: check that nothing was written
    // while they were read before keeping them.
    if (bd.Version() == version)
        entradas_.push_back({clase, filtro, version, leidos});
    return leidos;
}

// `donde` must already hold a condition, because each piece begins with AND. The values are
// appended in the same order as their placeholders. A last day of 31 January becomes "before 1
// February", which takes in 31 January at 18:30.
void AnadirPeriodoHistorial(QString& donde, QVariantList& valores, const QString& columna, const FiltroHistorial& f)
{
    if (f.desde) {
        donde += QStringLiteral(" AND %1>=?").arg(columna);
        valores << dao::FechaHora(*f.desde);
    }
    if (f.hasta) {
        donde += QStringLiteral(" AND %1<?").arg(columna);
        valores << dao::FechaHora(f.hasta->addDays(1));
    }
}

std::vector<double> CalcularEstadisticasHistorial(const DescripcionHistorial& d,
                                                  const std::vector<EmpresaRecorrida>& empresas,
                                                  const FiltroHistorial& filtro)
{
    // The description's own calculation replaces the walk entirely, so neither the readers nor the
    // kept documents are used.
    if (d.calcularEstadisticas)
        return d.calcularEstadisticas(empresas, filtro);
    // Every pass adds up: the figures cover every company read.
    std::vector<double> r(d.estadisticas.size(), 0.0);
    RecorrerEmpresasHistorial(empresas, [&](dao::Database& bd, const EmpresaRecorrida& e) {
        for (size_t k = 0; k < d.clases.size(); ++k) {
            // Each document is its kind's, whatever its reader left.
            const auto docs = DocumentosClase(d, k, bd, e, filtro);
            for (const DocumentoHistorial& doc : *docs)
                for (size_t i = 0; i < d.estadisticas.size(); ++i)
                    r[i] += CifraDocumento(doc, int(k), d.estadisticas[i].clase, d.estadisticas[i].valor,
                                           d.estadisticas[i].masClases);
        }
    });
    return r;
}

std::vector<double> AcumuladosHistorial::media() const
{
    std::vector<double> m(suma.size(), 0.0);
    // With no months the means stay at 0 and nothing is divided by zero.
    if (meses.empty())
        return m;
    for (size_t c = 0; c < suma.size(); ++c)
        m[c] = suma[c] / double(meses.size());
    return m;
}

std::vector<double> AcumuladosHistorial::columna(size_t c) const
{
    // The result has one value per month even when a month's row is too short for the column, so
    // it stays aligned with `meses`.
    std::vector<double> r;
    r.reserve(valores.size());
    for (const auto& mes : valores)
        r.push_back(c < mes.size() ? mes[c] : 0.0);
    return r;
}

AcumuladosHistorial CalcularAcumuladosHistorial(const DescripcionHistorial& d,
                                                const std::vector<EmpresaRecorrida>& empresas,
                                                const QVariant& codigo, const QDate& hoy)
{
    // Each kind is read once per company up to the end of the current month
    // and every document placed in its month.
    FiltroHistorial f;
    f.codigo = codigo;
    // On 10 February 2024 this is 29 February 2024. No start date is set, because the first month
    // is only known once the documents have been read.
    f.hasta = QDate(hoy.year(), hoy.month(), hoy.daysInMonth());
    // Starts at today and only moves back, so a record without documents still gets the current
    // month.
    QDate inicio = hoy;
    const size_t columnas = d.acumulados.size();
    // The key makes months consecutive across years: December 2023 is 24287 and January 2024 is
    // 24288. The lookup that builds the rows must use the same formula.
    std::map<int, std::vector<double>> porMes; // year*12 + month-1
    RecorrerEmpresasHistorial(empresas, [&](dao::Database& bd, const EmpresaRecorrida& e) {
        for (size_t kc = 0; kc < d.clases.size(); ++kc) {
            const ClaseHistorial& c = d.clases[kc];
            // A kind that neither opens the months nor fills a column is not read.
            const bool cuenta = std::any_of(d.acumulados.begin(), d.acumulados.end(), [&](const ColumnaAcumulado& a) {
                return a.clase == int(kc) || std::find(a.masClases.begin(), a.masClases.end(), int(kc)) != a.masClases.end();
            });
            if (!c.abreMes && !cuenta)
                continue;
            // The whole history serves as well: a document after the current
            // month falls in no row and sets no start.
            const auto docs = c.leerMeses ? std::make_shared<const std::vector<DocumentoHistorial>>(c.leerMeses(bd, f))
                                          : DocumentosClase(d, kc, bd, e, f, true);
            // The columns this kind fills (the others take nothing of it).
            std::vector<size_t> suyas;
            for (size_t k = 0; k < columnas; ++k)
                if (TomaClase(int(kc), d.acumulados[k].clase, d.acumulados[k].masClases))
                    suyas.push_back(k);
            // Documents come mostly in date order: a month found stays at hand for the next.
            int claveMes = -1;
            // The pointer stays good while other months are added, because a std::map does not
            // move its elements. It is reset for each kind and company.
            std::vector<double>* mes = nullptr;
            for (const DocumentoHistorial& doc : *docs) {
                if (!doc.fecha.isValid() || doc.fecha > *f.hasta)
                    continue; // a document without a date belongs to no month
                // Only kinds that open the months move the start back. A document of another kind
                // dated before it is still added to its month in `porMes`, but that month gets no
                // row and enters no sum.
                if (c.abreMes && doc.fecha < inicio)
                    inicio = doc.fecha;
                const int clave = doc.fecha.year() * 12 + doc.fecha.month() - 1;
                if (clave != claveMes || !mes) {
                    claveMes = clave;
                    mes = &porMes[clave];
                    // A month just created gets its zeros here; one already filled by another kind
                    // or company keeps its figures.
                    mes->resize(columnas, 0.0);
                }
                for (size_t k : suyas)
                    (*mes)[k] += CifraDocumento(doc, int(kc), d.acumulados[k].clase, d.acumulados[k].valor,
                                                d.acumulados[k].masClases);
            }
        }
    });
    AcumuladosHistorial r;
    r.meses = MesesHistorial(inicio, hoy);
    r.suma.assign(columnas, 0.0);
    // The rows follow the calendar and not the map, so a month without documents appears with
    // zeros. The sums are taken from these rows, so they match what the table lists.
    for (const MesHistorial& m : r.meses) {
        std::vector<double> v(columnas, 0.0);
        if (auto it = porMes.find(m.anio * 12 + m.mes - 1); it != porMes.end())
            v = it->second;
        for (size_t k = 0; k < columnas; ++k)
            r.suma[k] += v[k];
        r.valores.push_back(std::move(v));
    }
    return r;
}

ListaDocumentosHistorial CalcularDocumentosHistorial(const DescripcionHistorial& d,
                                                     const std::vector<EmpresaRecorrida>& empresas,
                                                     const FiltroHistorial& filtro, int clase)
{
    ListaDocumentosHistorial r;
    RecorrerEmpresasHistorial(empresas, [&](dao::Database& bd, const EmpresaRecorrida& e) {
        for (size_t k = 0; k < d.clases.size(); ++k) {
            if (clase >= 0 && int(k) != clase)
                continue;
            const auto leidos = DocumentosClase(d, k, bd, e, filtro);
            // Room for this kind at once, growing by doubling so that the
            // rows already listed move only now and then.
            if (r.filas.capacity() < r.filas.size() + leidos->size())
                r.filas.reserve(std::max(r.filas.size() + leidos->size(), 2 * r.filas.capacity()));
            for (const DocumentoHistorial& doc : *leidos) {
                // The row takes a copy because the documents read are shared and constant. The
                // kind is then set on the copy from the position walked, whatever the reader left
                // in it; the figures and the opening of a row rely on it.
                r.filas.push_back({doc, e});
                r.filas.back().documento.clase = int(k);
            }
        }
    });
    // The pointers are taken only once every company has been walked: while `filas` grows it may
    // move its rows, which would leave earlier pointers dangling.
    std::vector<const FilaDocumentoHistorial*> todas;
    todas.reserve(r.filas.size());
    for (const FilaDocumentoHistorial& f : r.filas)
        todas.push_back(&f);
    // Signs apply only when every kind is listed; with one kind chosen its figures are added as
    // they are.
    r.cifra = CifraDeFilasHistorial(d, todas, clase < 0);
    r.suma = SumaDocumentosDeFilas(d, todas);
    return r;
}

double CifraDeFilasHistorial(const DescripcionHistorial& d, const std::vector<const FilaDocumentoHistorial*>& filas,
                             bool todas, bool seleccion)
{
    double s = 0;
    for (const FilaDocumentoHistorial* f : filas) {
        // Null rows and rows whose kind is not in the description add nothing.
        if (!f || f->documento.clase < 0 || size_t(f->documento.clase) >= d.clases.size())
            continue;
        const ClaseHistorial& c = d.clases[size_t(f->documento.clase)];
        const auto& v = f->documento.valores;
        const int cual = seleccion && c.valorSeleccion >= 0 ? c.valorSeleccion : c.valorCifra;
        // A negative position turns into a huge unsigned number, so this one test covers both ends
        // and gives 0.
        const double valor = size_t(cual) < v.size() ? v[size_t(cual)] : 0.0;
        // With a kind of sign 1 adding 100 and one of sign -1 adding 30, the figure under every
        // kind is 70; the second kind listed alone shows 30.
        s += todas ? c.signo * valor : valor;
    }
    return s;
}

double SumaDocumentosDeFilas(const DescripcionHistorial& d, const std::vector<const FilaDocumentoHistorial*>& filas)
{
    if (!d.sumaDocumentos)
        return 0;
    const SumaDocumentosHistorial& s = *d.sumaDocumentos;
    double r = 0;
    // Each figure is rounded before it is added, so the total agrees with the rounded amounts
    // listed: three of 0.333 at two decimals give 0.99, not 1.00.
    for (const FilaDocumentoHistorial* f : filas)
        if (f && f->documento.clase == s.clase && size_t(s.valor) < f->documento.valores.size())
            r += Redondear(f->documento.valores[size_t(s.valor)], s.decimales);
    return r;
}

AperturaHistorial ComoAbrirDocumento(const DescripcionHistorial& d, const FilaDocumentoHistorial* fila)
{
    // This comes before the company check, so a row whose kind has no window gives Ninguna even
    // when it belongs to another company.
    if (!fila || fila->documento.clase < 0 || size_t(fila->documento.clase) >= d.clases.size()
        || d.clases[size_t(fila->documento.clase)].ventana.isEmpty())
        return AperturaHistorial::Ninguna;
    return fila->empresa.abierta ? AperturaHistorial::Abrir : AperturaHistorial::OtraEmpresa;
}

QString AvisoOtraEmpresa(const FilaDocumentoHistorial& fila)
{
    // The description goes in last, so a percent sign in it cannot be taken for a placeholder by a
    // later arg.
    return QStringLiteral("El documento nº %1 es de la empresa %2. Abra esa empresa para verlo.")
        .arg(fila.documento.numero)
        .arg(fila.empresa.descripcion);
}

} // namespace brv
