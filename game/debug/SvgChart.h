// A small line chart written as SVG text: numbered x values, one or more series on a shared y axis
// from 0, labelled axes with round ticks, and markers (a letter in a circle over the x value) for
// events. Enough for a report that opens in any browser; nothing here draws on screen.
#pragma once

#include <string>
#include <vector>

namespace game {

class SvgChart {
public:
    struct Series {
        std::string name;
        // "#RRGGBB"
        std::string color;
        std::vector<double> values;
    };
    struct Marker {
        // Index into the x values.
        size_t index = 0;
        // One or two letters shown in the marker.
        std::string letter;
        std::string color;
        // The tooltip.
        std::string title;
    };

    SvgChart(std::string title, std::string xLabel, std::string yLabel);

    void SetX(std::vector<double> x) { m_x = std::move(x); }
    void AddSeries(Series series) { m_series.push_back(std::move(series)); }
    void AddMarker(Marker marker) { m_markers.push_back(std::move(marker)); }
    // A legend entry for a marker letter.
    void AddMarkerLegend(std::string letter, std::string color, std::string meaning);

    std::string Render(int width = 960, int height = 540) const;

    // A "nice" step (1, 2 or 5 times a power of ten) that splits [0, span] into about `ticks` parts.
    static double TickStep(double span, int ticks);
    // Text safe inside SVG markup.
    static std::string Escape(const std::string& text);

private:
    std::string m_title, m_xLabel, m_yLabel;
    std::vector<double> m_x;
    std::vector<Series> m_series;
    std::vector<Marker> m_markers;
    std::vector<Marker> m_legend;
};

} // namespace game
