// The benchmark programs' main, run on two benchmarks of this file (one meets
// its goal, one breaks it and prints a line of its own): each output format
// the library's flags ask for is what the usual tools read, a broken goal is
// an error of its run in all of them, and the exit status says so.

#include "Principal.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char* const kLineaPropia = "a line the benchmark prints itself";

void BM_MetaCumplida(benchmark::State& estado)
{
    for (auto _ : estado) {
    }
    bench::ExigirMeta(estado, 1, 2);
}
void BM_MetaIncumplida(benchmark::State& estado)
{
    for (auto _ : estado) {
    }
    std::printf("%s\n", kLineaPropia);
    bench::ExigirMeta(estado, 3, 2);
}
BENCHMARK(BM_MetaCumplida)->Iterations(1);
BENCHMARK(BM_MetaIncumplida)->Iterations(1);

struct Salida {
    int estado = -1;
    QByteArray salida, error;
};

// Runs the main with these flags (the others as the library leaves them by
// default), the standard output and error caught in files.
Salida Ejecutar(const std::string& filtro, const std::string& formato, const std::string& fichero,
                const std::string& formatoFichero)
{
    std::vector<std::string> args{"pruebas_principal_bench", "--benchmark_filter=" + filtro,
                                  "--benchmark_format=" + formato, "--benchmark_out=" + fichero,
                                  "--benchmark_out_format=" + formatoFichero, "--benchmark_color=false"};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    int argc = int(argv.size());
    benchmark::Initialize(&argc, argv.data());

    QTemporaryFile salida, error;
    Salida r;
    if (!salida.open() || !error.open())
        return r;
    std::cout.flush();
    std::cerr.flush();
    std::fflush(stdout);
    std::fflush(stderr);
    const int out = dup(STDOUT_FILENO), err = dup(STDERR_FILENO);
    dup2(salida.handle(), STDOUT_FILENO);
    dup2(error.handle(), STDERR_FILENO);
    r.estado = bench::EjecutarBenchmarks();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    close(out);
    close(err);
    salida.seek(0);
    error.seek(0);
    r.salida = salida.readAll();
    r.error = error.readAll();
    return r;
}

// Each benchmark's run in a report: true when it is an error, naming the goal.
std::map<std::string, bool> ErroresJson(const QByteArray& texto)
{
    std::map<std::string, bool> r;
    QJsonParseError fallo;
    const QJsonDocument doc = QJsonDocument::fromJson(texto, &fallo);
    EXPECT_EQ(fallo.error, QJsonParseError::NoError) << texto.toStdString();
    for (const QJsonValue& v : doc.object().value("benchmarks").toArray()) {
        const QJsonObject b = v.toObject();
        const bool error = b.value("error_occurred").toBool();
        if (error) {
            EXPECT_TRUE(b.value("error_message").toString().contains("proporcion")) << texto.toStdString();
        }
        r[b.value("run_name").toString().section('/', 0, 0).toStdString()] = error;
    }
    return r;
}
std::map<std::string, bool> ErroresCsv(const QByteArray& texto)
{
    // A file in this format opens with the machine's description, as the
    // library writes it; the table starts at its header.
    std::map<std::string, bool> r;
    const QList<QByteArray> lineas = texto.trimmed().split('\n');
    qsizetype cabecera = 0;
    while (cabecera < lineas.size() && !lineas[cabecera].startsWith("name,iterations,"))
        ++cabecera;
    EXPECT_LT(cabecera, lineas.size()) << texto.toStdString();
    for (qsizetype i = cabecera + 1; i < lineas.size(); ++i) {
        const QByteArray nombre = lineas[i].split(',').front().replace('"', "").split('/').front();
        r[nombre.toStdString()] = lineas[i].contains(",true,");
    }
    return r;
}
std::map<std::string, bool> ErroresConsola(const QByteArray& texto)
{
    std::map<std::string, bool> r;
    for (const QByteArray& l : texto.split('\n'))
        if (l.startsWith("BM_Meta"))
            r[l.split('/').front().toStdString()] = l.contains("ERROR OCCURRED") && l.contains("proporcion");
    return r;
}
std::map<std::string, bool> Errores(const std::string& formato, const QByteArray& texto)
{
    return formato == "json" ? ErroresJson(texto) : formato == "csv" ? ErroresCsv(texto) : ErroresConsola(texto);
}

TEST(PrincipalBench, CadaFormatoPedidoSaleEnteroConLaMetaIncumplidaComoError)
{
    const std::map<std::string, bool> ambas{{"BM_MetaCumplida", false}, {"BM_MetaIncumplida", true}};
    const std::map<std::string, bool> cumplida{{"BM_MetaCumplida", false}};
    struct Caso {
        const char* filtro;
        const char* formato;
        const char* formatoFichero; // nullptr: no file asked for
        std::map<std::string, bool> esperados;
        int estado;
    } casos[] = {
        {"^BM_Meta", "json", nullptr, ambas, 1},
        {"^BM_Meta", "csv", nullptr, ambas, 1},
        {"^BM_Meta", "console", "json", ambas, 1},
        {"^BM_Meta", "json", "csv", ambas, 1},
        {"^BM_MetaCumplida/", "json", "console", cumplida, 0},
    };
    QTemporaryDir carpeta;
    for (const Caso& c : casos) {
        const std::string caso = std::string(c.formato) + " / " + (c.formatoFichero ? c.formatoFichero : "-");
        const QString fichero = carpeta.filePath("informe");
        QFile::remove(fichero);
        const Salida s = Ejecutar(c.filtro, c.formato, c.formatoFichero ? fichero.toStdString() : std::string(),
                                  c.formatoFichero ? c.formatoFichero : "json");
        EXPECT_EQ(s.estado, c.estado) << caso;
        EXPECT_EQ(Errores(c.formato, s.salida), c.esperados) << caso << "\n" << s.salida.toStdString();
        // What a benchmark prints itself stays off a machine-read standard output.
        if (c.esperados.count("BM_MetaIncumplida")) {
            const bool enSalida = s.salida.contains(kLineaPropia);
            EXPECT_EQ(enSalida, std::string(c.formato) == "console") << caso;
            EXPECT_TRUE(enSalida || s.error.contains(kLineaPropia)) << caso;
        }
        if (c.formatoFichero) {
            QFile f(fichero);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caso;
            EXPECT_EQ(Errores(c.formatoFichero, f.readAll()), c.esperados) << caso;
        }
    }
}

} // namespace
