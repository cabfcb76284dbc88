#pragma once

#include <QString>

#include <memory>

class ChartImageFolder;
class MessageSink;
class QImage;

// The chart pictures a page hands to the report: BMP files in a private
// folder of the page's own (ChartImageFolder), made with the first picture.
class ChartPictures {
public:
    struct Saved {
        QString path;         // where the report looks for the picture
        bool written = false; // whether the picture is there
    };

    ChartPictures();
    ~ChartPictures();
    ChartPictures(const ChartPictures&) = delete;
    ChartPictures& operator=(const ChartPictures&) = delete;

    // Writes `image` under a new name made of `stem`. A picture that cannot
    // be written shows `failure` through `messages` and leaves no file; its
    // path is given all the same, and the report finds no picture there.
    Saved Save(const QString& stem, const QImage& image, MessageSink* messages, const QString& failure);

private:
    std::unique_ptr<ChartImageFolder> m_folder;
};
